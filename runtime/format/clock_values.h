// The two clocks of the run time, read from the host clock (virtual in tests):
// the local date and time in seconds since 2000-01-01 00:00, and the
// milliseconds since local midnight.
#pragma once

#include <cstdint>

namespace mox {

// The local date and time now as seconds since 2000-01-01 00:00 local time
// (the calendar of str_date.h).
int32_t NowSeconds();

// Milliseconds since local midnight, 0 .. 86,399,999. For display and logs:
// due times use the monotonic host clock.
int32_t NowMillis();

}  // namespace mox
