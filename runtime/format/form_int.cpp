// FormInt: the one way numbers enter log lines.
#include "runtime/format/form_int.h"

#include "runtime/trace/checkpoints.h"
#include "runtime/format/form_date_time.h"
#include "runtime/format/format_hooks.h"
#include "runtime/text/pstr_buf.h"
#include "runtime/text/pstr_cat.h"

namespace mox {
namespace {
// Chooses a form for a number by asking the window hook first, then the sentinel table, then the
// number ranges. Each path leaves its text in this thread's PstrBuf, from which FormInt makes a
// string and CatFormInt joins it between two others. CatNum skips the choice and writes decimal.
constexpr int32_t kThisModule = kModRuntime;

struct Sentinel {
  uint32_t value;
  const char* name;
};
// An added value must hold all of kSentinelBits, or SentinelName returns null before it looks
// here.
constexpr Sentinel kSentinels[] = {
    {0xDEADBEEFu, "DEADBEEF"}, {0xBAD1DEA5u, "BADIDEAS"}, {0x1DEAF00Du, "IDEAFOOD"},
    {0x9DEAF00Du, "`iDEAFOOD"}, {0xD7D7D7D7u, "(white)"},
};
// Every sentinel has these bits, so most values are passed over at once.
constexpr uint32_t kSentinelBits = 0x10808001u;

const char* SentinelName(int32_t n) {
  auto u = static_cast<uint32_t>(n);
  if ((u & kSentinelBits) != kSentinelBits) return nullptr;
  for (const Sentinel& s : kSentinels) {
    if (s.value == u) return s.name;
  }
  return nullptr;
}

bool Form(int32_t n) {
  // A number that the hook claims as a window is shown as one even if a later rule would fit.
  if (int32_t window = DocWindowCode(n); window != 0) {
    PstrClear(PstrBuf());
    AppChar(PstrBuf(), 'w');
    AppCh4(PstrBuf(), window);
    return true;
  }
  if (const char* name = SentinelName(n); name != nullptr) {
    PstrClear(PstrBuf());
    while (*name != 0) AppChar(PstrBuf(), *name++);
    return true;
  }
  // These two ranges overlap the smart form's decimal range, so they must come first: 999 stays
  // "999", 1000 becomes "03E8" and 4096 becomes "01000".
  if (n >= 1000 && n < 4096) return FormDateTimeInPstr(n, kFormHexDigits + 4);
  if (n >= 4096 && n < 65536) return FormDateTimeInPstr(n, kFormHexDigits + 5);
  return FormDateTimeInPstr(n, kFormSmart);
}

// Leaves FormInt's text of n in this thread's PstrBuf (empty when it failed).
bool FormIntInPstr(int32_t n) {
  Checkpoints cp("FormInt", MOX_HERE);
  return CatchAll([&] { return Form(n); });
}

}  // namespace

Ref<Str> FormInt(int32_t n) {
  if (!FormIntInPstr(n)) return nullptr;
  return PstrToStr(PstrBuf());
}

Ref<Str> CatFormInt(Ref<Str> prefix, int32_t n, Ref<Str> suffix) {
  // A failed number is left out but the line survives: the clear drops any partial text, and
  // prefix and suffix are still joined.
  if (!FormIntInPstr(n)) PstrClear(PstrBuf());
  return CatAroundPstr(std::move(prefix), std::move(suffix));
}

Ref<Str> CatNum(Ref<Str> prefix, int32_t n, Ref<Str> suffix) {
  PstrClear(PstrBuf());
  AppNum(PstrBuf(), n);
  return CatAroundPstr(std::move(prefix), std::move(suffix));
}

}  // namespace mox
