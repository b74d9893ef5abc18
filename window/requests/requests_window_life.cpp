// Requests that open, close, show and hide framework windows.
#include "host/display/display_windows.h"
#include "host/display/drop_targets.h"
#include "runtime/processes/named_locks.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/gui_slots.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/trace_ring.h"
#include "runtime/processes/process_list.h"
#include "window/requests/request_support.h"
#include "window/requests/requests.h"
#include "window/widgets/widgets.h"
#include "window/windows/window_handlers.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModWindows;

constexpr int32_t kDialogFrame = 0x00400000;

// 2096: what = the window kind; GooRect = the bounds, GooText = the title;
// value = extra style bits. The answer is the new window's id, 0 when none.
void NewWindow(int32_t, Event* record) {
  Ref<RectAngle> bounds = TakeGooRect();
  Ref<Str> title = TakeGooText();
  ReleaseLock(NamedLock::kGooLok);
  int32_t frame = record->what == FourCC("Wind") ? static_cast<int32_t>(host::kStyleOverlappedWindow) : kDialogFrame;
  Ref<WindInfo> window = OpenWinWin(bounds.get(), std::move(title), record->value | frame, record->what,
                                    ProcessCode(record->sender));
  record->value = window ? window->id : 0;
}

// 2097 'Clos': the window is hidden, its widgets torn down and its record
// taken out of the window list (kept for reuse when its native window holds
// a user word).
void CloseWindow(int32_t, Event* record) {
  WindInfo* window = RequestWindow(record);
  if (window == nullptr) return;
  if (window->drop_target != 0) {
    host::RevokeDropTarget(window->handle);
    window->drop_target = 0;
  }
  HidenDie(2, window);
  Widgit* first = window->first_child;
  window->first_child = nullptr;
  window->owner_code = 0;
  window->callback = nullptr;
  Ref<Str>::Adopt(window->text).Reset(MOX_HERE);
  window->text = nullptr;
  WgtDestructo(first);
  Ref<Widgit>::Adopt(first).Reset(MOX_HERE);
  UnlinkWindowRec(window, Native().UserWord(window->handle) != 0 ? 1 : 0);
}

// 2098 'Show': raised and shown; the window kept on top (the splash, the
// progress dialog) goes back above it, and then the shown window is not
// activated.
void ShowFrameWindow(int32_t, Event* record) {
  WindInfo* window = RequestWindow(record);
  if (window == nullptr) return;
  constexpr int32_t kShownActive = kWinVisible | kWinActive;
  if (window->handle == ActiveHandle() && (window->flags & kShownActive) == kShownActive) return;
  NativeHandle topmost = Gui().topmost.load();
  if (topmost != 0 && topmost != window->handle) {
    host::ShowWindow(window->handle, host::ShowMode::kShowNoActivate);
    host::RaiseWindow(window->handle);
    host::RaiseWindow(topmost);
    if (topmost == MainWindowHandle()) SetActiveHandle(window->handle);
    TraceEvent(0x4000 | (window->id & 0xFFFF));
  } else {
    host::ShowWindow(window->handle, host::ShowMode::kShow);
    Windo_Activ8(window, 1);
  }
  if ((window->flags & kWinVisible) == 0) {
    window->flags |= kWinVisible;
    Up_Win_Cnt();
  }
}

// 2101 'Hide'.
void HideFrameWindow(int32_t, Event* record) {
  if (WindInfo* window = RequestWindow(record)) HidenDie(1, window);
}

}  // namespace

void RegisterWindowLifeRequests() {
  SetGuiRequestHandler(kReqNewWindow, &NewWindow);
  SetGuiRequestHandler(kReqClose, &CloseWindow);
  SetGuiRequestHandler(kReqShow, &ShowFrameWindow);
  SetGuiRequestHandler(kReqHide, &HideFrameWindow);
}

}  // namespace mox
