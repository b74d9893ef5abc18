// The window system's start-up on the GUI thread, and the installation of
// its routines into the layers below before the program starts.
#pragma once

#include "runtime/objects/object.h"

namespace mox {

// Installs the window system: its request table entries, the window
// procedure's routines, Async_Msg, Quit_Process and the answers the log
// texts ask for. Call once before WinMain (tests: before the routines are
// used).
void InstallWindowSystem();

// Once, on the GUI thread after the platform start-up: binds the thread as
// the process " System!" ('Sys!'), makes the hidden main window with its
// 100 ms timer, starts the application process (named after the program,
// its code the program name's first four characters) and renders the two
// trash icons into the buffers. Null when done; else the reason the
// start-up stops: the main window or the application process not made.
const char* System_Inits(IntArray* can_icon, IntArray* trash_icon);

}  // namespace mox
