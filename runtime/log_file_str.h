// A file record as log lines name it.
#pragma once

#include "runtime/ref.h"
#include "runtime/strings.h"

namespace mox {

// " +*" + FormInt(serial) + " " + FormInt(mode) + " +" + FormInt(position) +
// " [" + the name, its control characters shown (ShowText) + "]" for an open
// file record; null for anything else.
Ref<Str> LogFileStr(const void* file);

}  // namespace mox
