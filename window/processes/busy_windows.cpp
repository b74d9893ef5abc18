// Busy windows: a window in the busy state is on the busy-window list.
#include "window/processes/busy_windows.h"

#include "host/system/clock.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_text.h"
#include "runtime/format/log_time.h"
#include "runtime/processes/process_list.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_concat.h"
#include "runtime/platform/cursors.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/platform/window_props.h"

namespace mox {
namespace {
// Marks windows as busy and animates their titles until they are released. Start_WinPacify puts a
// window at the head of pacified_list and packs its title length and first step time into one busy
// word. BusyTitleStep, called on the tick, adds dots to the head window alone and moves its step
// time on. UnPacifyWindow uses the saved length to cut the dots off again. The list and the busy
// words have no lock, so all calls belong on one thread.
constexpr int32_t kThisModule = kModWindows;

constexpr int32_t kFirstStep = 768;
constexpr int32_t kStepMs = 0x600;  // 1536
constexpr int32_t kWatchdogDots = 33;
// Step times are kept in units of 256 ms, which leaves the low byte free for the title length.
// Both step constants are multiples of 256, so adding them does not disturb that byte.
constexpr int32_t kTimeBits = ~0xFF;

WindInfo* pacified_list = nullptr;

int32_t MonotonicNow() { return static_cast<int32_t>(static_cast<uint32_t>(host::MonotonicMillis())); }

int32_t TitleLength(const WindInfo* w) { return IsNullRef(w->text) ? 0 : w->text->Length(); }

bool OnList(const WindInfo* window) {
  for (WindInfo* w = pacified_list; w != nullptr; w = w->pacify_next) {
    if (w == window) return true;
  }
  return false;
}

void Unlist(WindInfo* window) {
  // Walking the links rather than the windows lets the head and a later entry be removed the same
  // way.
  for (WindInfo** link = &pacified_list; *link != nullptr; link = &(*link)->pacify_next) {
    if (*link == window) {
      *link = window->pacify_next;
      break;
    }
  }
  window->pacify_next = nullptr;
}

Ref<Str> Descr(WindInfo* window) {
  // Adopt takes over a reference without adding one, so the borrowed window is retained first.
  RetainObj(window);
  return WgtDescr(nullptr, Ref<ObjectHeader>::Adopt(window), nullptr);
}

}  // namespace

void Start_WinPacify(WindInfo* window) {
  Checkpoints cp("Start_WinPacify", MOX_HERE);
  if (IsNullRef(window)) return;
  int32_t busy = Win_Get(window, kPropBusy);
  if (OnList(window)) {
    if (DebugLogOpen()) LogLine("  StrWnPac ").Text(Descr(window)).Text(" = ").Int(busy).Write();
    return;
  }
  // At 10000 ms with a 5-character title this is 5 + 9984 + 768 = 10757: a step time of 10752 and
  // a saved length of 5. The low byte can hold lengths up to 255.
  int32_t b = WrapAdd(WrapAdd(TitleLength(window), MonotonicNow() & kTimeBits), kFirstStep);
  if (DebugLogOpen()) {
    LogLine("  StrWnPac ")
        .Text(Descr(window))
        .Text(" = ")
        .Int(busy)
        .Text(" + ")
        .Int(b)
        .Text(" '")
        .Text(WindowTitle(window))
        .Text("'")
        .Write();
  }
  // The title may already carry dots, so the older saved length is kept and just the step time is
  // new.
  if (busy != 0) b = (b & kTimeBits) | (busy & 0xFF);
  window->pacify_next = pacified_list;
  pacified_list = window;
  Win_Set(window, b, kPropBusy);
}

void UnPacifyWindow(WindInfo* window) {
  Checkpoints cp("unPacifyWin", MOX_HERE);
  if (IsNullRef(window)) return;
  int32_t busy = Win_Get(window, kPropBusy);
  Win_Set(window, 0, kPropBusy);
  if ((busy & 0xFF) == 0 && pacified_list == nullptr) return;
  int32_t saved = busy & 0xFF;
  // Equal lengths mean no dots were added, so the title is left alone.
  if (saved == TitleLength(window)) saved = 0;
  if (saved != 0 && DebugLogOpen()) {
    LogLine("  unPacWn ")
        .Text(CodeToStr(window->id))
        .Text(" = ")
        .Int(busy)
        .Text(" '")
        .Text(WindowTitle(window))
        .Text("' ")
        .Int(saved)
        .Write();
  }
  Unlist(window);
  if (saved != 0 && !IsNullRef(window->text)) {
    SetTitleWord(window, MakeStr(window->text->Chars(), saved, static_cast<uint32_t>(MOX_HERE)));
  }
  // Other busy windows still need the wait cursor, so it stays until the last one leaves.
  if (pacified_list == nullptr) RestoreCursor();
}

void BusyTitleStep() {
  WindInfo* w = pacified_list;
  if (w == nullptr || w->busy == 0) return;
  int32_t now = MonotonicNow();
  // The wrapping difference keeps the comparison right when the 32-bit millisecond count
  // overflows.
  if (WrapSub(now, w->busy & kTimeBits) <= 0) return;
  Checkpoints cp("BusyTitleStep", MOX_HERE);
  // The next step counts from now, so late ticks do not pile up. At 10800 ms, 12336 is rounded
  // down to 12288.
  int32_t busy = (WrapAdd(now, kStepMs) & kTimeBits) | (w->busy & 0xFF);
  int32_t saved = busy & 0xFF;
  int32_t before = TitleLength(w);
  Win_Set(w, busy, kPropBusy);
  Ref<Str> title = WindowTitle(w);
  if (before == saved) {
    title = StrCatText(static_cast<uint32_t>(MOX_HERE), std::move(title), " ..");
    CursorForWindow(w->handle);
  } else {
    title = StrCatText(static_cast<uint32_t>(MOX_HERE), std::move(title), ".");
  }
  if (DebugLogOpen()) LogLine("  ... ").Text(title.Share()).Text(LogTimeStamp()).Write();
  SetTitleWord(w, std::move(title));
  // With a saved length of 10 and no other title change, the lengths before the steps run 10, 13,
  // 14 and so on. The 33rd step finds 44, more than 43, and is the first to post.
  if (before > saved + kWatchdogDots) {
    if (DebugLogOpen()) {
      LogLine("-- CloW .. ").Text(CodeToStr(w->id)).Text(" ").Text(CodeToStr(w->owner_code)).Write();
    }
    Async_Msg(1, FourCC("CloW"), 0, 0, w->id, FindProcessByCode(w->owner_code));
  }
}

WindInfo* PacifiedHead() { return pacified_list; }

}  // namespace mox
