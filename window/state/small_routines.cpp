// Small routines of the window manager.
#include "window/state/small_routines.h"

#include <atomic>

#include "host/display/display_windows.h"
#include "runtime/format/clock_values.h"
#include "runtime/format/form_int.h"
#include "runtime/format/log_text.h"
#include "runtime/format/log_time.h"
#include "runtime/objects/once_init.h"
#include "runtime/processes/process_list.h"
#include "runtime/text/pstr_buf.h"
#include "runtime/text/ref_odds.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_concat.h"
#include "window/events/delays.h"
#include "window/events/park_table.h"
#include "window/requests/win_mgr_ops.h"

namespace mox {
namespace {
// A collection of largely independent helpers for the window manager: text for log lines, the
// drawing window, rounding and time arithmetic, word arrays and reference handling. Two pieces of
// state live here: the global drawing window, which SetDrawWin writes and DrawWindow reads, and
// the static 8-word record, whose header InitSysArea8 must have set before SysArea8's answer is
// used. Routines that take a Ref consume it, and those returning one hand ownership to the caller.
constexpr int32_t kThisModule = kModWindows;

constexpr int32_t kParkWaits = 7;
constexpr int32_t kParkWaitMs = 100;
constexpr int32_t kKeepLimit = 999;

std::atomic<WindInfo*> draw_window{nullptr};

// Bytes are rounded up to whole 4-byte words: n = 5 gives (5 + 3) / 4 = 2 words.
Ref<IntArray> ByteArray(int32_t n) { return NewIntAry(static_cast<uint32_t>(MOX_HERE), (n + 3) / 4); }

constexpr int32_t kSysArea8Bit = 4;  // of the once-only start-up word

// The words have to follow the header directly, since callers get the header's address and use the
// whole as an ordinary IntArray.
struct SysArea {
  IntArray header;
  int32_t words[kSysArea8Words];
};
SysArea sys_area;

// Run by the first OnceInit.
OnceInitialiser sys_area_init{&InitSysArea8};

}  // namespace

void InitSysArea8() {
  MarkOnceDone(kSysArea8Bit);
  InitObjHeader(&sys_area.header, -kSysArea8Words, kKindWords);
}

IntArray* SysArea8() { return &sys_area.header; }

Ref<Str> WgtPath(Ref<Str> prefix, const Widgit* widget, Ref<Str> suffix) {
  if (IsNullRef(widget)) {
    suffix.Reset(MOX_HERE);
    return StrCatText(0, std::move(prefix), "?");
  }
  Ref<Str> text = StrCat(0, std::move(prefix), CodeToStr(widget->kind));
  text = StrCat(0, StrCatText(0, std::move(text), "/"), CodeToStr(widget->id));
  if (!IsNullRef(widget->window)) {
    // The widget keeps its own reference to the owner. The extra one taken here is what Adopt
    // passes to WgtDescr.
    RetainObj(widget->window);
    text = WgtDescr(StrCatText(0, std::move(text), "/"), Ref<ObjectHeader>::Adopt(widget->window), nullptr);
  }
  return StrCat(0, std::move(text), std::move(suffix));
}

void Stop_State(Widgit* widget, WindInfo* window, int32_t value) {
  WinMgrOps(3, reinterpret_cast<intptr_t>(widget), reinterpret_cast<intptr_t>(window), value);
}

int32_t WinOnScreen(const WindInfo* window) {
  if (IsNullRef(window)) return 0;
  host::Size screen = host::ScreenSize();
  // On a 1920 by 1080 screen the top must lie from 21 to 1039, the right edge at 17 or more and
  // the left edge at 1903 or less. The bottom edge is not considered.
  bool on = window->top > 20 && window->top < screen.height - 40 && window->right > 16 &&
            window->left < screen.width - 16;
  return on ? 1 : 0;
}

void SetDrawWin(WindInfo* window) {
  // Whatever IsNullRef counts as null is stored as nullptr, so readers can use a plain comparison.
  // A thread without a current process sets just the global window.
  if (IsNullRef(window)) window = nullptr;
  if (ProcessRec* p = CurrentProcess()) p->draw_window = window;
  draw_window.store(window);
}

WindInfo* DrawWindow() { return draw_window.load(); }

int32_t Pow2Ceil(int32_t n) {
  if (n <= 0) return 0;
  // Each round adds the lowest set bit, which carries upwards until one bit is left: 20 becomes
  // 24, then 32. The answer fits an int32_t for n up to 2^30.
  uint32_t v = static_cast<uint32_t>(n);
  while ((v & (v - 1)) != 0) v += v & (0u - v);
  return static_cast<int32_t>(v);
}

int32_t Tick16() { return NowMillis() / 16; }

Ref<Str> LogTimeStamp2(Ref<Str> prefix) {
  int32_t tenths = NowMillis() % 1000 / 100;
  Ref<Str> text = Tim2Log(std::move(prefix), 2, nullptr);
  return CatNum(StrCatText(0, std::move(text), "."), tenths, nullptr);
}

Ref<IntArray> PstrBuf(int32_t flag) { return flag == 0 ? PstrBuf() : nullptr; }

Ref<IntArray> NewByteAry(int32_t n) { return ByteArray(n); }
Ref<IntArray> NewByteAry2(int32_t n) { return ByteArray(n); }
Ref<IntArray> NewByteAry3(int32_t n) { return ByteArray(n); }
Ref<IntArray> NewByteAry4(int32_t n) { return ByteArray(n); }

int32_t AryLenOf(const ObjectHeader* array) { return IsNullRef(array) ? 0 : static_cast<int32_t>(array->nwords); }

Ref<IntArray> FitIntAry(Ref<IntArray> array, int32_t n) {
  int32_t size = AryLenOf(array.get());
  // An array of 100 words is kept for n = 40, being under 999, but one of 2000 words is replaced
  // for n = 900. A null array has size 0, so it always leads to a new one.
  if (n > 0 && size >= n && (size < 2 * n || size < kKeepLimit)) return array;
  Ref<IntArray> fresh = NewIntAry(static_cast<uint32_t>(MOX_HERE), n);
  if (fresh && array) {
    int32_t keep = size < n ? size : n;
    for (int32_t i = 0; i < keep; ++i) fresh->Data()[i] = array->Data()[i];
  }
  // The old array is dropped even when the new one could not be made; the caller then gets null.
  array.Reset(MOX_HERE);
  return fresh;
}

int32_t ParkObjWait(ObjectHeader* object) {
  // One bit per park slot, all set; the shift needs kParkSlots below 32.
  constexpr uint32_t kAllSlots = (1u << kParkSlots) - 1;
  if (IsGuiThread() == 0) {
    // The GUI thread skips this wait. Other threads give up after 700 ms and call ParkObj even if
    // the table is still full.
    for (int32_t i = 0; i < kParkWaits && ParkedMask() == kAllSlots; ++i) Delay(kParkWaitMs);
  }
  return ParkObj(object);
}

void ReleaseRef(ObjectHeader* obj) { ReleaseObj(obj, MOX_HERE); }

ObjectHeader* DropRef(ObjectHeader* obj) { return ReleaseObj(obj, MOX_HERE); }

int32_t DropTwo(int32_t, int32_t, ObjectHeader* a, int32_t, ObjectHeader* b) {
  ReleaseObj(a, MOX_HERE);
  ReleaseObj(b, MOX_HERE);
  return 0;
}

}  // namespace mox
