// The program entry on the thread that becomes the GUI thread: the platform
// start-up, then the message loop for the rest of the program's life. The
// program normally ends when its main process ends (from that process's
// thread); the loop ends only on a quit message, which the program never posts.
#pragma once

#include <cstdint>

#include "host/display/display.h"

namespace mox {

// Starts the platform (PlatformInit); when that fails shows the "Oops" box,
// marks the run failed and returns 0. Otherwise runs the message loop; after
// a quit message ends the main process when there is one (which ends the
// program), closes the debug log and returns 0.
int32_t WinMain(const host::DisplayOptions& display);

// The message loop: takes, translates and dispatches messages until the quit
// message. (A failure inside the window procedure is reported there; on the
// GUI thread that ends the program with a non-zero status.)
void RunMessageLoop();

}  // namespace mox
