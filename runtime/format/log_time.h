// Times in log lines: a moment as text between two strings, and the stamp
// " -- mm:ss.t" that ends many log lines.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// prefix + the time text of t + suffix; consumes prefix and suffix. t of -1,
// 0, 1 or 2 (or 0x7FFFFFFF, 0x80000000 .. 0x80000002) formats the time now
// (NowSeconds) with that FormDateTime format; any other negative t formats
// the time of day of t & 0x7FFFFFFF as h:mm:ss; any other t is a date and
// time.
Ref<Str> Tim2Log(Ref<Str> prefix, int32_t t, Ref<Str> suffix);

// prefix + the current minutes and seconds (mm:ss) + "." + tenths of a
// second; consumes prefix.
Ref<Str> TimeStampText(Ref<Str> prefix);

// " -- mm:ss.t"
Ref<Str> LogTimeStamp();

}  // namespace mox
