// The window manager's numbered operations.
#include "window/requests/win_mgr_ops.h"

#include <atomic>

#include "runtime/objects/ch4_codes.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/platform/alert.h"
#include "window/state/good_dump.h"
#include "window/events/listeners.h"
#include "window/state/small_routines.h"
#include "window/state/system_values.h"
#include "window/windows/window_handlers.h"

namespace mox {
namespace {
// Routines of the window manager that callers reach directly or through WinMgrOps, which turns a
// number and three words into a call of one of them. The operations share one atomic pointer, the
// tracking window: operation 1 writes it, and StopState and TrackingWindow read it. Operation 10
// leads to OftenCaller, which walks the listener list on the calling thread.
constexpr int32_t kThisModule = kModWindows;

// System values of the tracking state and the tracked item.
constexpr int32_t kSysTrackingState = 36;
constexpr int32_t kSysTrackedItem = 19;

std::atomic<WindInfo*> tracking_window{nullptr};

int32_t Word(intptr_t word) { return static_cast<int32_t>(word); }

}  // namespace

int32_t WinMgrOps(int32_t op, intptr_t first, intptr_t second, intptr_t third) {
  Checkpoints cp("WinMgrOps", MOX_HERE);
  switch (op) {
    // Only the address is kept and no reference is taken. StopState later reads the window's id
    // through it, so the record must stay alive until another window or 0 replaces it here.
    case kOpTrackWindow: tracking_window.store(reinterpret_cast<WindInfo*>(first)); break;
    case kOpStopState: StopState(Word(first), Word(second), Word(third)); break;
    case kOpGoodDump: GoodDump(); break;
    case kOpLogS5:
      if (DebugLogOpen()) LogLine("**S5** ").Int(Word(first)).Write();
      break;
    case kOpAlert: return Alert(Ref<Str>::Adopt(reinterpret_cast<Str*>(first)), Word(second), Word(third));
    case kOpOften:
      if (ListenerHead() != nullptr) OftenCaller(Word(first), Word(second), Word(third));
      break;
    default: break;
  }
  return 0;
}

WindInfo* TrackingWindow() { return tracking_window.load(); }

void OftenCaller(int32_t point, int32_t state, int32_t datum) {
  Checkpoints cp("OftenCaller", MOX_HERE);
  // Zero doubles as "not given", so a real point (0, 0) is replaced by the mouse point as well.
  if (point == 0) point = MouseInWin(nullptr);
  if (state == 0) state = GetSysState();
  for (EventBroadcast* l = ListenerHead(); l != nullptr; l = l->next) {
    // The link to the next listener is read after Often returns, so a listener has to stay valid
    // throughout its own call.
    if (l->wants_often != 0) l->Often(point, state, datum);
  }
}

void StopState(int32_t x, int32_t y, int32_t z) {
  if (SysFlagSet(kFlagQuietEvents) || !DebugLogOpen()) return;
  WindInfo* w = tracking_window.load();
  LogLine("**S0** ")
      .Int(x)
      .Text(" s")
      .Int(GetSysValue(kSysTrackingState))
      .Text(" w")
      .Int(w != nullptr ? w->id : 0)
      .Text(" ")
      .Int(GetSysValue(kSysTrackedItem))
      .Text(": ")
      .Int(y)
      .Text(" ")
      .Int(z)
      .Text(LogTimeStamp2(MakeStr(" @ ", 0, 0)))
      .Write();
}

int32_t PtInRect(int32_t point, const RectAngle* rect) {
  if (IsNullRef(rect)) return 0;
  int32_t v = point >> 16;
  // The cast restores the sign of the horizontal half: 0x000AFFFB gives v = 10 and h = -5, where
  // the bare mask would give 65531.
  int32_t h = static_cast<int16_t>(point & 0xFFFF);
  return rect->top <= v && v <= rect->bottom && rect->left <= h && h <= rect->right ? 1 : 0;
}

WindInfo* FrontWin() { return Find_Front_Win(); }

int32_t BlankCode(int32_t code) { return BlankCh4(code); }

}  // namespace mox
