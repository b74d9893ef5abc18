// Whether this run of the program failed: set by every failure report (and
// later by compile aborts), read by the exit path to end the program with a
// non-zero status. The program never clears it.
#pragma once

namespace mox {

void SetRunFailed();
bool RunFailed();

// Clears the flag: for tests and fuzz targets that run many compiles in one
// process, never called by the program.
void ResetRunStatus();

// 1 after a failure, else 0.
int RunExitStatus();

}  // namespace mox
