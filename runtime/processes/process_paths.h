// The current folder and the program's own path as strings.
#pragma once

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The current folder as a new string (of any length); null when it cannot
// be told.
Ref<Str> CurrentDir();

// The program file's full path as a new string; null when it cannot be told
// or is longer than 2221 characters.
Ref<Str> ModulePath();

}  // namespace mox
