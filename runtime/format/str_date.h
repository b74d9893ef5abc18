// Calendar dates as seconds since 2000-01-01 00:00:00 local time, every year
// divisible by 4 a leap year. The arithmetic wraps around in 32 bits.
//
// The readers take the count as a date: a negative count is first moved up by
// whole 56-year steps (14 four-year cycles, which keep the weekday and the
// time of day) until it is not negative, and the year is moved back by the
// same number of 56-year steps.
#pragma once

#include <cstdint>

namespace mox {

// Seconds since 2000-01-01 00:00:00 of the date and time (month 1..12; a
// month outside that range is taken as the nearest valid one).
int32_t DateToSeconds(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);

// The 0-based day in its year (0..365).
int32_t DayOfYear(int32_t seconds);

// Years since 2000 (negative before 2000).
int32_t Secs2Year(int32_t seconds);

int32_t HourOf(int32_t seconds);    // 0..23
int32_t MinuteOf(int32_t seconds);  // 0..59
int32_t SecondOf(int32_t seconds);  // 0..59

// month * 64 + day, both 0-based (January 1 is 0).
int32_t Secs2MonDay(int32_t seconds);

}  // namespace mox
