// Ending a process the window manager's way: its queue is logged, its
// windows are closed, the quit is logged, then the record's first operation
// (ProcessEnd) ends it; for the main process that ends the program.
#pragma once

#include "runtime/processes/process_rec.h"

namespace mox {

// While the debug log is open, takes every queued event of the process
// without waiting and logs it; nothing while the log is closed.
void Flush_EvQ(ProcessRec* process);

// The window manager's Quit_Process (installed through InstallQuitProcess,
// runtime/processes/process_end.h); null means the calling process.
void QuitProcessWm(ProcessRec* process);

}  // namespace mox
