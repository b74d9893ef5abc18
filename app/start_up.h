// moxc's start-up, shared by the program and by test programs that run a
// main routine of their own (set with SetProgramMain first): the host
// options, the window system with the compile's hooks into it, then WinMain.
#pragma once

namespace mox {

// A fault in the options: the reason and the usage on standard error, status
// 2. Otherwise the program runs; it normally ends from its main process, and
// the status is the run's (0, or 1 after a failure or a start-up that failed).
int RunMoxc(int argc, char** argv);

}  // namespace mox
