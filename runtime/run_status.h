// Whether this run of the program failed: set by every failure report (and
// later by compile aborts), read by the exit path to end the program with a
// non-zero status. It is never cleared.
#pragma once

namespace mox {

void SetRunFailed();
bool RunFailed();

// 1 after a failure, else 0.
int RunExitStatus();

}  // namespace mox
