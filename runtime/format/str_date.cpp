// Calendar dates as seconds since 2000-01-01 00:00:00 local time.
#include "runtime/format/str_date.h"

#include <algorithm>

#include "runtime/objects/int32.h"

namespace mox {
namespace {

constexpr int32_t kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// Month lengths of a leap year; other years step over February 29.
constexpr int32_t kLeapMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int64_t kDaySeconds = 86400;
constexpr int64_t kCycleSeconds = 126230400;   // 4 years, the first a leap year: 1461 days
constexpr int64_t kStepSeconds = 1767225600;   // 56 years: 14 cycles
constexpr int32_t kStepYears = 56;

// The count made non-negative, and the 56-year steps that took.
struct DateCount {
  int64_t seconds;
  int32_t steps;
};

DateCount Normalised(int32_t seconds) {
  DateCount c{seconds, 0};
  while (c.seconds < 0) {
    c.seconds += kStepSeconds;
    ++c.steps;
  }
  return c;
}

// The day within the four-year cycle, 0..1460.
int32_t CycleDay(const DateCount& c) { return static_cast<int32_t>(c.seconds % kCycleSeconds / kDaySeconds); }

}  // namespace

int32_t DateToSeconds(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
  int32_t m = std::clamp(month, 1, 12);
  // Leap days before this year: floor((year - 2001) / 4), an arithmetic shift.
  int32_t days = WrapAdd(WrapMul(WrapSub(year, 2000), 365), WrapSub(year, 2001) >> 2);
  days = WrapAdd(WrapAdd(days, kDaysBeforeMonth[m - 1]), day);
  if (m > 2 && (year & 3) == 0) days = WrapAdd(days, 1);
  int32_t seconds = WrapAdd(WrapMul(days, 86400), WrapMul(hour, 3600));
  return WrapAdd(WrapAdd(seconds, WrapMul(minute, 60)), second);
}

int32_t DayOfYear(int32_t seconds) {
  int32_t d = CycleDay(Normalised(seconds));
  return d > 365 ? (d - 1) % 365 : d;
}

int32_t Secs2Year(int32_t seconds) {
  DateCount c = Normalised(seconds);
  int32_t d = CycleDay(c);
  auto cycles = static_cast<int32_t>(c.seconds / kCycleSeconds);
  return 4 * cycles + (d < 366 ? 0 : (d - 1) / 365) - kStepYears * c.steps;
}

int32_t HourOf(int32_t seconds) { return static_cast<int32_t>(Normalised(seconds).seconds / 3600 % 24); }

int32_t MinuteOf(int32_t seconds) { return static_cast<int32_t>(Normalised(seconds).seconds / 60 % 60); }

int32_t SecondOf(int32_t seconds) { return static_cast<int32_t>(Normalised(seconds).seconds % 60); }

int32_t Secs2MonDay(int32_t seconds) {
  int32_t day = DayOfYear(seconds);
  bool leap_year = CycleDay(Normalised(seconds)) < 366;
  if (!leap_year && day > 58) ++day;
  int32_t month = 0;
  while (day >= kLeapMonthDays[month]) day -= kLeapMonthDays[month++];
  return month * 64 + day;
}

}  // namespace mox
