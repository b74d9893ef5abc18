// The two clocks of the run time.
#include "runtime/format/clock_values.h"

#include "host/system/clock.h"
#include "runtime/format/str_date.h"

namespace mox {

int32_t NowSeconds() {
  host::LocalTime t = host::LocalNow();
  return DateToSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

int32_t NowMillis() { return host::MillisOfDay(); }

}  // namespace mox
