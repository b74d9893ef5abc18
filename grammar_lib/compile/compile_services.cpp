// Library services that generated grammar code reaches through the compiler's magic functions.
#include "grammar_lib/compile/compile_services.h"

#include <algorithm>
#include <utility>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/compile/poll_hooks.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "grammar_lib/compile/scanner_hooks.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/trees/tree_compare.h"
#include "host/system/clock.h"
#include "runtime/format/clock_values.h"
#include "runtime/format/log_line.h"
#include "runtime/text/str_concat.h"

namespace mox {
namespace {

// Generated code calls these services for progress lines, abort polling, trace control and small
// arithmetic, and gets false only for a missing box. The two progress services share ShowAtMost
// but keep separate times. fnphasedlog sets Debugging, which in turn decides whether fntcheckpoint
// and fncompileoption write their traces.
constexpr int32_t kTracePhaseFrom = 1000;
constexpr int32_t kCapsShift = 3;

int32_t monitor_time = 0;
int32_t pacify_time = 0;

// Shows the text when forced or when the service's time came (which then
// moves on by gap seconds).
void ShowAtMost(int32_t* next, int32_t gap, int32_t force, Ref<Str> text) {
  int32_t now = NowSeconds();
  // The stored value is the earliest time for the next unforced text, and 0 lets the first call
  // through. With a gap of 60, a text shown at 100 sets 160; a forced one at 130 appears too but
  // leaves 160 in place.
  if (now >= *next) {
    *next = now + gap;
    force = 1;
  }
  if (force != 0) ShowMyMsg(std::move(text), now);
}

}  // namespace

bool fntcheckpoint() {
  if (Debugging > 6) sWriteText("*tcheckpoint.");
  CalledOften();
  // Tested after the poll, so an abort pending by then is taken in this same call.
  if (DeferAbort != 0) Abortit(nullptr);
  return true;
}

bool fnmonitor(int32_t force, int32_t n, int32_t id) {
  ShowAtMost(&monitor_time, 1, force, StrCat(0, StrCatText(0, IntToStr(0, n), " "), Quoted(id)));
  return true;
}

bool fnpacify(int32_t force, int32_t n, int32_t m) {
  Ref<Str> text = m == 0 ? IntToStr(0, n) : StrCat(0, StrCatText(0, IntToStr(0, n), " "), IntToStr(0, m));
  ShowAtMost(&pacify_time, 60, force, std::move(text));
  return true;
}

bool fnmsgout() {
  CalledOften();
  if (DeferAbort != 0) Abortit(nullptr);
  OutStatusLog = MakeStr("\n", 0, 0);
  return true;
}

bool fnmodkeys(__int__* box) {
  PutBox(box, PollSystemState() & 31);
  return true;
}

bool fndatetime(__int__* date, __int__* time) {
  host::LocalTime t = host::LocalNow();
  // Both boxes come from one clock reading, so they cannot fall on either side of midnight. 7
  // March 2024 at 14:05:09 gives 240307 and 140509.
  PutBox(date, (t.year - 2000) * 10000 + t.month * 100 + t.day);
  PutBox(time, t.hour * 10000 + t.minute * 100 + t.second);
  return true;
}

bool fncompileoption(int32_t n, __int__* box) {
  if (IsNullRef(box)) return false;
  int32_t value = CompileOption(n);
  PutBox(box, value);
  if (Debugging > 0) LogLine(" ** compileopt #").Int(n).Text("=").Int(value).Text(" ** ").Write();
  return true;
}

bool fnphasedlog(int32_t phase) {
  if (phase < 0) {
    if (LogPhase < 0) SetLogPhase();
    phase = -phase;
  }
  // With LogPhase 1004, a call for phase 4 turns the scanner trace on and lowers LogPhase to 4, so
  // the next test matches in the same call.
  if (LogPhase == phase + kTracePhaseFrom) {
    NoisyScan = 1;
    sWriteText("*NoisyScan* ");
    LogPhase -= kTracePhaseFrom;
  }
  if (phase == LogPhase) {
    Debugging = PreMortemLevel;
    sWriteText(" ** Starting phaselog ");
    sWriteI(phase);
    sWriteText(" ** ");
  } else if (Debugging > 0) {
    sWriteText(" ** Stopping phaselog ** ");
    Debugging = 0;
  }
  return true;
}

bool fnmin(int32_t a, int32_t b, __int__* box) {
  if (IsNullRef(box)) return false;
  PutBox(box, std::min(a, b));
  return true;
}

bool fnmax(int32_t a, int32_t b, __int__* box) {
  if (IsNullRef(box)) return false;
  PutBox(box, std::max(a, b));
  return true;
}

bool fnand(int32_t a, int32_t b, __int__* box) {
  if (IsNullRef(box)) return false;
  PutBox(box, a & b);
  return true;
}

bool fnnearsub(int32_t n, Ref<trees> t, __bool__* box) {
  // Both keys must be down, and they clear only the global bound; the search below is still given
  // n itself. When n is 0 or less the search is skipped and the box gets false.
  NearSubBound = (PollSystemState() & kCapsShift) == kCapsShift ? 0 : n;
  bool near = n > 0 && NearSubTree(n, t.Share(), t.Share()) > 0;
  PutBox(box, near);
  return true;
}

bool fnlevel2(__int__* box) {
  PutBox(box, 2);
  return true;
}

void ResetServiceTimes() {
  monitor_time = 0;
  pacify_time = 0;
}

}  // namespace mox
