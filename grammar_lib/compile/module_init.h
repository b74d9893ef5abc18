// The library reset: every store and global of the grammar library back to
// its start state, dropping every object it held. Left as they are: the
// trace levels (Debugging, NoisyScan, LogPhase), CompileState, the compile
// options and their cache, CompileStartTime, the log counts, PollTotal and
// NextPollTime, the pre-mortem switch, base and tracing flag, the input text
// (MoxEnd drops it), the library path, the expected input suffix and the
// icon header.
#pragma once

#include <cstdint>

namespace mox {

// Logs "--- 0 --- 0 --- 0 --- 0 --- 0 --- " and the phase code (0 from
// MoxBegin, -1 from Abortit, 3 after a split, 6 before a restart, 7 at the
// end of the run), resets the library and runs the tree store's start hook.
void ModuleInitialization(int32_t phase);

// The reset alone, without the log line.
void ResetLibraryStores();

}  // namespace mox
