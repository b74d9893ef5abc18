// Times in log lines.
#include "runtime/format/log_time.h"

#include "runtime/format/clock_values.h"
#include "runtime/format/form_date_time.h"
#include "runtime/text/pstr_buf.h"
#include "runtime/text/pstr_cat.h"
#include "runtime/objects/static_data.h"

namespace mox {
namespace {

constinit StaticString kStampPrefix(" -- ");

// Leaves the time text of t in this thread's PstrBuf (empty when it failed).
void TimeInPstr(int32_t t) {
  auto u = static_cast<uint32_t>(t);
  bool done;
  if (((u + 1) & 0x7FFFFFFFu) <= 3) {
    done = FormDateTimeInPstr(NowSeconds(), t);
  } else if (t < 0) {
    done = FormDateTimeInPstr(t & 0x7FFFFFFF, 1);
  } else {
    done = FormDateTimeInPstr(t, 0);
  }
  if (!done) PstrClear(PstrBuf());
}

}  // namespace

Ref<Str> Tim2Log(Ref<Str> prefix, int32_t t, Ref<Str> suffix) {
  TimeInPstr(t);
  return CatAroundPstr(std::move(prefix), std::move(suffix));
}

Ref<Str> TimeStampText(Ref<Str> prefix) {
  TimeInPstr(2);
  AppChar(PstrBuf(), '.');
  AppChar(PstrBuf(), '0' + NowMillis() / 100 % 10);  // FormInt of 0..9 is its digit
  return CatAroundPstr(std::move(prefix), nullptr);
}

Ref<Str> LogTimeStamp() { return TimeStampText(kStampPrefix.ref()); }

}  // namespace mox
