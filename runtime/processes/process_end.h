// Ending processes. Quit_Process belongs to the window manager (it closes
// the process's windows and logs the quit before it runs the record's first
// operation, ProcessEnd); until the window manager installs it, it runs
// ProcessEnd of the process alone. QuitMyProcess (runtime/processes/process_hooks.h)
// is Quit_Process(null).
#pragma once

#include "runtime/processes/process_hooks.h"
#include "runtime/processes/process_rec.h"

namespace mox {

using QuitProcessRoutine = void (*)(ProcessRec* process);

// Installs the window manager's Quit_Process; null restores the stand-in.
void InstallQuitProcess(QuitProcessRoutine routine);

// Ends the process (null: the calling process); returns when it had ended
// already or is not the caller's own.
void Quit_Process(ProcessRec* process);

}  // namespace mox
