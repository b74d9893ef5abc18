// The application process starts running while System_Inits is still busy:
// until System_Inits has recorded it as the main process, its quit could not
// tell that it ends the program. A quit off the GUI thread waits for the
// start-up to be through.
#pragma once

namespace mox {

void StartUpBegins();
void StartUpDone();

// Waits while System_Inits runs (never on the GUI thread, which runs it).
void AwaitStartUp();

}  // namespace mox
