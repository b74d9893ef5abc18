// What the run time asks of the process layer:
// - which process sent an event (the code in the event's sender word);
// - which process the calling thread runs (defined in runtime/processes/process_list.cpp);
// - quitting the calling thread's process after a failure report.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"

namespace mox {

using SenderCodeFn = int32_t (*)(const ObjectHeader* event);

// Installs another answer (tests do); null restores the event's sender lookup.
void SetSenderCodeHandler(SenderCodeFn handler);

// The code of the process that sent the event; four blanks for none.
int32_t SenderCodeOf(const ObjectHeader* event);

// The code of the calling thread's process ('Sys!' on the GUI thread); four
// blanks for none.
int32_t CurrentProcessCode();

using QuitProcessFn = void (*)();

// Installs the quit; null restores the stand-in.
void SetQuitProcessHandler(QuitProcessFn handler);

// What a layer must do on the calling thread before its process quits (the
// grammar library writes out the output waiting in its buffers); null
// removes it. QuitMyProcess runs it first, whatever quit is installed.
using BeforeQuitFn = void (*)();
void SetBeforeQuitHandler(BeforeQuitFn handler);

// Quits the calling thread's process (Quit_Process(null), runtime/processes/process_end.h);
// returns only when that process had already ended. A thread without a
// process: one made by host::CreateSuspendedThread ends itself (throws
// host::ThreadEnd), the main thread ends the program with the run's exit
// status (RunExitStatus). A test may install its own quit; null restores this.
void QuitMyProcess();

}  // namespace mox
