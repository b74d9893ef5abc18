// What the process layer needs of the grammar front end: the start routine of
// a new process's thread and the program's main routine. The front end
// installs its own at start-up; until then every process starts at
// MainThreadStart and the main routine does nothing.
#pragma once

#include <cstdint>

#include "runtime/processes/process_rec.h"
#include "runtime/text/strings.h"

namespace mox {

// A thread start routine; its argument is the new process's record.
using ThreadStartFn = int32_t (*)(ProcessRec* process);

// Chooses the start routine for a process of that name (borrowed, may be null).
using NewThreadFn = ThreadStartFn (*)(const Str* name);

// Installs the chooser; null restores the stand-in (MainThreadStart for every name).
void SetNewThreadHandler(NewThreadFn handler);

// The start routine for a process of that name.
ThreadStartFn _New_Thread_(const Str* name);

// Installs the program's main routine; null restores the empty one.
using ProgramMainFn = void (*)();
void SetProgramMain(ProgramMainFn main_routine);

// Runs the main routine on the calling process's thread under a catch-all
// (a failure is reported and quits the process), then QuitMyProcess.
// Returns 0 only when the quit returns.
int32_t MainThreadStart(ProcessRec* process);

}  // namespace mox
