// A file record as log lines name it.
#pragma once

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// " +*" + FormInt(serial) + " " + FormInt(mode) + " +" + FormInt(position) +
// " [" + the name, its control characters shown (ShowText) + "]" for an open
// file record; null for anything else.
Ref<Str> LogFileStr(const void* file);

// The same text under the name the dumps call.
inline Ref<Str> LogFileText(const void* file) { return LogFileStr(file); }

}  // namespace mox
