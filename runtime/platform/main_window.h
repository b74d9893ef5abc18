// The hidden main window of the GUI thread: every GUI request of another
// thread (messages 2049..2146) goes to it, and message boxes and the text
// question are owned by it. It is never shown (except later as the splash).
//
// Its window procedure so far passes the requests to the executor and answers
// WM_SETCURSOR; every other message gets the default handling. The window
// system adds its own messages as it comes.
#pragma once

#include <cstdint>

#include "host/display_types.h"

namespace mox {

// "MOX2V2m14": the window class's name and the main window's title.
const char* ProgramName();
// The program name + " Message": the caption of every alert.
const char* AlertCaption();

// On the GUI thread with the display running: registers the window class
// and makes the main window once (nothing when it exists), and installs the
// native dialogs (InstallNativeDialogs). Returns the window, 0 on failure.
host::WindowHandle CreateMainWindow();

// The main window, 0 when there is none (never made, or the display stopped).
host::WindowHandle MainWindowHandle();

host::MsgResult Wind_WinProc(host::WindowHandle window, uint32_t message, host::WParam p1, host::LParam p2);

}  // namespace mox
