// What the run time asks of the process layer, which sits above it and
// installs its answers at start-up:
// - which process sent an event (the code in the event's sender word); until
//   processes exist every sender reads as four blanks, the code of none;
// - quitting the calling thread's process after a failure report.
#pragma once

#include <cstdint>

#include "runtime/object.h"

namespace mox {

using SenderCodeFn = int32_t (*)(const ObjectHeader* event);

// Installs the answer; null restores the stand-in.
void SetSenderCodeHandler(SenderCodeFn handler);

// The code of the process that sent the event; four blanks for none.
int32_t SenderCodeOf(const ObjectHeader* event);

using QuitProcessFn = void (*)();

// Installs the quit; null restores the stand-in.
void SetQuitProcessHandler(QuitProcessFn handler);

// Quits the calling thread's process; returns only when that process had
// already ended. Until processes exist: a thread made by
// host::CreateSuspendedThread ends itself (throws host::ThreadEnd), and the
// main thread ends the program with the run's exit status (RunExitStatus).
void QuitMyProcess();

}  // namespace mox
