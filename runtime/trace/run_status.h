// Whether this run of the program failed: set by every failure report and
// compile abort, read by the exit path to end the program with a non-zero
// status. The program never clears it.
#pragma once

namespace mox {

void SetRunFailed();
bool RunFailed();

// Nothing was compiled: no grammar was named or chosen.
void SetNoGrammar();
bool NoGrammar();

// 2 when no grammar was had, else 1 after a failure, else 0.
int RunExitStatus();

// Both marks cleared: for tests and fuzz targets that run many compiles in
// one process, never called by the program.
void ResetRunStatus();

}  // namespace mox
