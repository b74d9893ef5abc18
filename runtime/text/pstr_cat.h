// Gluing the text a formatter left in this thread's PstrBuf between two
// strings with one allocation, so a log line costs only its own string.
#pragma once

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// prefix + the text in this thread's PstrBuf + suffix; consumes both strings
// (either may be null). Null when all three are empty; prefix or suffix itself
// when it is the only non-empty part.
Ref<Str> CatAroundPstr(Ref<Str> prefix, Ref<Str> suffix);

}  // namespace mox
