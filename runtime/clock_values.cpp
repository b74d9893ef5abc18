/*
 * Gives local time as seconds, from one clock reading so the fields agree, and as milliseconds.
 */
#include "runtime/clock_values.h"

#include "host/clock.h"
#include "runtime/str_date.h"

namespace mox {

int32_t NowSeconds() {
  host::LocalTime t = host::LocalNow();
  return DateToSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

int32_t NowMillis() { return host::MillisOfDay(); }

}  // namespace mox
