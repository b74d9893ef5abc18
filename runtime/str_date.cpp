/*
 * Counts whole days since 2000-01-01, then adds the time of day, with sums that wrap in 32 bits.
 */
#include "runtime/str_date.h"

#include <algorithm>

#include "runtime/int32.h"

namespace mox {
namespace {

constexpr int32_t kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

}  // namespace

int32_t DateToSeconds(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
  int32_t m = std::clamp(month, 1, 12);
  // Leap days before this year: floor((year - 2001) / 4), an arithmetic shift.
  int32_t days = WrapAdd(WrapMul(WrapSub(year, 2000), 365), WrapSub(year, 2001) >> 2);
  // For 2000 the shift gave -1, which cancels the 1-based day: 1 January is day 0.
  days = WrapAdd(WrapAdd(days, kDaysBeforeMonth[m - 1]), day);
  // The table has no leap day, so 2000-03-01 is -1 + 59 + 1 + 1 = 60.
  if (m > 2 && (year & 3) == 0) days = WrapAdd(days, 1);
  int32_t seconds = WrapAdd(WrapMul(days, 86400), WrapMul(hour, 3600));
  return WrapAdd(WrapAdd(seconds, WrapMul(minute, 60)), second);
}

}  // namespace mox
