// The process layer answers which process sent an event (the code of the
// process in the event's sender word) and which process the calling thread
// runs. Until it installs its answers, no process exists and every sender and
// caller reads as four blanks, the code of none.
#pragma once

#include <cstdint>

#include "runtime/object.h"

namespace mox {

using SenderCodeFn = int32_t (*)(const ObjectHeader* event);

// Installs the answer; null restores the stand-in.
void SetSenderCodeHandler(SenderCodeFn handler);

// The code of the process that sent the event; four blanks for none.
int32_t SenderCodeOf(const ObjectHeader* event);

using CurrentCodeFn = int32_t (*)();

// Installs the answer; null restores the stand-in.
void SetCurrentCodeHandler(CurrentCodeFn handler);

// The code of the calling thread's process ('Sys!' on the GUI thread); four
// blanks for none.
int32_t CurrentProcessCode();

}  // namespace mox
