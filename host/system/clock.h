// Time of the platform stand-in: a monotonic millisecond count for every due
// time, and the local time of day for display and logs. Tests switch to a
// virtual clock that moves only when they advance it.
#pragma once

#include <cstdint>

namespace host {

struct LocalTime {
  int32_t year;    // e.g. 2026
  int32_t month;   // 1..12
  int32_t day;     // 1..31
  int32_t weekday; // 0 = Sunday
  int32_t hour;    // 0..23
  int32_t minute;  // 0..59
  int32_t second;  // 0..59
  int32_t millis;  // 0..999
};

// Milliseconds since an arbitrary start; never goes back. 64 bits, so it
// never wraps during a run.
int64_t MonotonicMillis();

// The local date and time now.
LocalTime LocalNow();

// The local date and time of a moment given in seconds since 1970-01-01 UTC
// (file times), whole seconds (millis 0). Real time zone rules; the virtual
// clock does not apply.
LocalTime LocalTimeAt(int64_t unix_seconds);

// Milliseconds since local midnight, 0 .. 86,399,999.
int32_t MillisOfDay();

// Switches to the virtual clock: monotonic time starts at 0 and the local time
// at `start`; both move only through AdvanceVirtualClock.
void UseVirtualClock(const LocalTime& start);
void AdvanceVirtualClock(int64_t millis);
// Back to the real clock.
void UseRealClock();
bool VirtualClockActive();

}  // namespace host
