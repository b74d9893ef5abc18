// Ending processes. Quit_Process belongs to the window manager (it closes
// the process's windows and logs the quit before it runs the record's first
// operation, ProcessEnd); until the window manager installs it, it runs
// ProcessEnd of the process alone.
#pragma once

#include "runtime/process_rec.h"

namespace mox {

using QuitProcessFn = void (*)(ProcessRec* process);

// Installs the window manager's Quit_Process; null restores the stand-in.
void SetQuitProcessHandler(QuitProcessFn handler);

// Ends the process (null: the calling process).
void Quit_Process(ProcessRec* process);

// Quit_Process(null): ends the calling process.
void QuitMyProcess();

}  // namespace mox
