// The start gate: the application process starts running while System_Inits
// is still busy. Until System_Inits has recorded it as the main process,
// neither its main routine nor its quit could tell what it is, so every
// started process thread, and a quit off the GUI thread, waits for the
// start-up to be through.
#pragma once

namespace mox {

void StartUpBegins();
void StartUpDone();

// Waits while System_Inits runs (never on the GUI thread, which runs it).
void AwaitStartUp();

}  // namespace mox
