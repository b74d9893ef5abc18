// Time of the platform stand-in.
#include "host/system/clock.h"

#include <time.h>

#include <atomic>
#include <mutex>

namespace host {
namespace {

// Gives monotonic and local time from the system clocks, or from a virtual clock while virtual_on
// is set. Virtual time is a start date plus a millisecond count, both guarded by virtual_mu:
// MonotonicMillis returns the count, and LocalNow adds it to the start. MillisOfDay builds on
// LocalNow and so follows the same switch, while LocalTimeAt converts with the system's time zone
// in either mode.
std::mutex virtual_mu;
std::atomic<bool> virtual_on{false};
int64_t virtual_millis = 0;  // under virtual_mu
LocalTime virtual_start{};   // under virtual_mu

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The virtual start moved on by `millis`, in calendar terms.
LocalTime AddMillis(LocalTime t, int64_t millis) {
  // Each unit keeps its remainder and carries the rest upward. 23:59:59.900 plus 200 gives 1100
  // ms, so millis 100 and a carry that ends as 00:00:00 with days = 1. The count must not be
  // negative, which AdvanceVirtualClock ensures.
  int64_t ms = t.millis + millis;
  t.millis = static_cast<int32_t>(ms % 1000);
  int64_t secs = t.second + ms / 1000;
  t.second = static_cast<int32_t>(secs % 60);
  int64_t mins = t.minute + secs / 60;
  t.minute = static_cast<int32_t>(mins % 60);
  int64_t hours = t.hour + mins / 60;
  t.hour = static_cast<int32_t>(hours % 24);
  int64_t days = hours / 24;
  // This must come before the loop, which counts days down. Saturday (6) plus one day gives 0,
  // Sunday.
  t.weekday = static_cast<int32_t>((t.weekday + days) % 7);
  while (days-- > 0) {
    if (++t.day > DaysInMonth(t.year, t.month)) {
      t.day = 1;
      if (++t.month > 12) {
        t.month = 1;
        ++t.year;
      }
    }
  }
  return t;
}

}  // namespace

int64_t MonotonicMillis() {
  if (virtual_on.load()) {
    std::lock_guard<std::mutex> lock(virtual_mu);
    return virtual_millis;
  }
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

LocalTime LocalNow() {
  if (virtual_on.load()) {
    std::lock_guard<std::mutex> lock(virtual_mu);
    return AddMillis(virtual_start, virtual_millis);
  }
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  LocalTime t = LocalTimeAt(ts.tv_sec);
  // LocalTimeAt works in whole seconds, so the milliseconds are filled in here.
  t.millis = static_cast<int32_t>(ts.tv_nsec / 1000000);
  return t;
}

LocalTime LocalTimeAt(int64_t unix_seconds) {
  time_t secs = static_cast<time_t>(unix_seconds);
  tm parts;
  localtime_r(&secs, &parts);
  return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_wday,
                   parts.tm_hour,        parts.tm_min,     parts.tm_sec,  0};
}

int32_t MillisOfDay() {
  LocalTime t = LocalNow();
  return ((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + t.millis;
}

void UseVirtualClock(const LocalTime& start) {
  std::lock_guard<std::mutex> lock(virtual_mu);
  virtual_start = start;
  virtual_millis = 0;
  virtual_on.store(true);
}

void AdvanceVirtualClock(int64_t millis) {
  std::lock_guard<std::mutex> lock(virtual_mu);
  // Zero and negative steps are ignored, so virtual time cannot go back.
  if (millis > 0) virtual_millis += millis;
}

void UseRealClock() { virtual_on.store(false); }

bool VirtualClockActive() { return virtual_on.load(); }

}  // namespace host
