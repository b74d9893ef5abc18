// The front window, the 400 ms blink step and the state word of the mouse
// buttons and modifier keys.
#include <atomic>

#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/trace_ring.h"
#include "runtime/platform/window_list.h"
#include "window/state/system_values.h"
#include "window/requests/win_mgr_ops.h"
#include "window/windows/window_handlers.h"

namespace mox {
namespace {
// Finds the active window again when its handle is lost, runs the periodic blink step and reports
// mouse and key state. Carat_Blink_Chk counts its calls in the shared blink_counter and uses that
// count to space out calls to Find_Front_Win, which stores the handle it finds through
// SetActiveHandle.
constexpr int32_t kThisModule = kModWindows;

// Set in every GetSysState answer, so that word is never 0.
constexpr int32_t kStateMark = 0x10000000;
constexpr int32_t kFrontSearchEvery = 16;

std::atomic<int32_t> blink_counter{0};

bool IsDocKind(int32_t kind) {
  return kind == FourCC("Wind") || kind == FourCC("Dlog") || kind == FourCC("mDlg");
}

}  // namespace

void SetBlinkCounter(int32_t n) { blink_counter.store(n); }

// Null starts at the head of the list; records without a native window are skipped.
WindInfo* NextDocWin(const WindInfo* window) {
  for (WindInfo* w = NextWindow(window); w != nullptr; w = NextWindow(w)) {
    if (IsDocKind(w->kind) && w->handle != 0) return w;
  }
  return nullptr;
}

WindInfo* Find_Front_Win() {
  Checkpoints cp("Find_Front_Win", MOX_HERE);
  for (WindInfo* w = NextDocWin(nullptr); w != nullptr; w = NextDocWin(w)) {
    if ((w->flags & kWinActive) == 0) continue;
    SetActiveHandle(w->handle);
    if (DebugLogOpen()) LogLine("** Find_Front_Win ").Int(w->id).Write();
    return w;
  }
  return nullptr;
}

void Carat_Blink_Chk(int32_t flag) {
  Checkpoints cp("Carat_Blink_Chk", MOX_HERE);
  if (flag == 1) {
    WinMgrOps(kOpOften, Gui().mouse_point.load(), Gui().mouse_state.load(), Gui().splash_countdown.load());
  }
  // fetch_add gives the old value, hence the + 1.
  int32_t count = blink_counter.fetch_add(1) + 1;
  TraceEvent(count & 0xFF);
  if (FindWindowByHandle(ActiveHandle()) == nullptr && flag == 1) {
    // The list is searched on counts 16, 32 and so on, about every 6.4 seconds at 400 ms a step.
    if (count % kFrontSearchEvery != 0) return;
    TraceEvent(0xE000 + (count & 0xFF));
    if (Find_Front_Win() == nullptr) return;
  }
  TraceEvent(0xF000 + (count & 0xFF));
  // (The caret of a big text blinks here once document windows hold one.)
}

int32_t GetSysState() {
  return (Gui().mouse_state.load() & kMouseButtons) | kStateMark | GetSysValue(kSysModifierField);
}

int32_t MouseInWin(const WindInfo* window) {
  int32_t point = Gui().mouse_point.load();
  if (IsNullRef(window)) return point;
  int32_t v = WrapSub(point >> 16, window->top);
  // The cast restores the sign of the low half. Point (v 100, h 50) in a window with top 30 and
  // left 60 gives v 70, h -10, packed as 0x0046FFF6; without the mask below, the negative h would
  // overwrite v.
  int32_t h = WrapSub(static_cast<int16_t>(point & 0xFFFF), window->left);
  return ShiftLeft(v, 16) | (h & 0xFFFF);
}

}  // namespace mox
