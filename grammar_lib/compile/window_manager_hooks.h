// The window manager in the compile's hooks: its status window behind the
// status line, its state word (with the mouse buttons) behind the poll's,
// its wait cursor (through a GUI request) and its automatic handling of the
// events the poll takes. The program installs them at start-up (the tests
// keep the stand-ins).
#pragma once

namespace mox {

void UseWindowManager();

}  // namespace mox
