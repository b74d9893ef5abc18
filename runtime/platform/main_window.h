// The hidden main window of the GUI thread: every GUI request of another
// thread (messages 2049..2146) goes to it, it carries the 100 ms timer that
// drives the tick, and message boxes and the text question are owned by it.
// It is never shown, except as the splash. Its window procedure, Wind_WinProc,
// is the procedure of every window of the program's class.
#pragma once

#include <cstdint>

#include "host/display/display_types.h"
#include "runtime/platform/window_records.h"

namespace mox {

// "MOX2V2m14": the window class's name and the main window's title.
const char* ProgramName();
// The program name + " Message": the caption of every alert.
const char* AlertCaption();

// Registers the program's window class (Wind_WinProc, the light-grey
// background) with the display; false when the name is taken already.
bool RegisterProgramClass();

// On the GUI thread with the display running: makes the main window once
// (nothing when it exists) with timer 1 every 100 ms, and installs the native
// dialogs (InstallNativeDialogs). Registers the class when that was not done
// yet. Returns the window, 0 on failure.
host::WindowHandle CreateMainWindow();

// The main window, 0 when there is none (never made, or the display stopped).
host::WindowHandle MainWindowHandle();

// The main window's own record: not in the window list; its flag word holds
// the visible bit while the main window serves as the splash. Null before the
// main window is made.
WindInfo* MainWindowRec();

// The window procedure of the program's class (win_proc.cpp).
host::MsgResult Wind_WinProc(host::WindowHandle window, uint32_t message, host::WParam p1, host::LParam p2);

}  // namespace mox
