// The process layer answers which process sent an event (the code of the
// process in the event's sender word). Until it installs its answer, no
// process exists and every sender reads as four blanks, the code of none.
#pragma once

#include <cstdint>

#include "runtime/object.h"

namespace mox {

using SenderCodeFn = int32_t (*)(const ObjectHeader* event);

// Installs the answer; null restores the stand-in.
void SetSenderCodeHandler(SenderCodeFn handler);

// The code of the process that sent the event; four blanks for none.
int32_t SenderCodeOf(const ObjectHeader* event);

}  // namespace mox
