// Calendar dates as seconds since 2000-01-01 00:00:00, every year divisible by
// 4 a leap year. The arithmetic wraps around in 32 bits.
#pragma once

#include <cstdint>

namespace mox {

// Seconds since 2000-01-01 00:00:00 of the date and time (month 1..12; a
// month outside that range is taken as the nearest valid one).
int32_t DateToSeconds(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);

}  // namespace mox
