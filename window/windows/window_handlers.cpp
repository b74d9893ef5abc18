// The GUI thread's window handlers behind the window procedure and the request executor.
#include "window/windows/window_handlers.h"

#include <atomic>

#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/trace_ring.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/processes/process_list.h"
#include "runtime/text/str_codes.h"
#include "runtime/trace/trace.h"

namespace mox {
namespace {
// Hides windows and moves the activation from one to another. The activation is held twice, as
// active_handle and as the kWinActive bit of each record, and Windo_Activ8 updates both. Messages
// to owners are posted only when a bit really changes, so repeated requests stay silent. HidenDie
// changes the visible state and does not itself write either part of the activation.
constexpr int32_t kThisModule = kModWindows;

std::atomic<NativeHandle> active_handle{0};

void PostActivation(WindInfo* window, int32_t value) {
  Async_Msg(1, FourCC("wAct"), value, 0, window->id, FindProcessByCode(window->owner_code));
}

// Clears the active bit; 'wAct' 0 when it was set.
void LoseActive(WindInfo* window) {
  // The bit is read before it is cleared; a second call finds it clear and posts nothing.
  bool was = (window->flags & kWinActive) != 0;
  window->flags &= ~kWinActive;
  if (was) PostActivation(window, 0);
}

}  // namespace

NativeHandle ActiveHandle() { return active_handle.load(); }

void SetActiveHandle(NativeHandle handle) { active_handle.store(handle); }

int32_t HidenDie(int32_t reason, WindInfo* window) {
  Checkpoints cp("HidenDie", MOX_HERE);
  if (IsNullRef(window)) return 0;
  Native().Show(window->handle, false);
  if (DebugLogOpen()) {
    LogLine("# Hid ")
        .Int(reason)
        .Text(" ")
        .Text(CodeToStr(window->id))
        .Text(TraceLine(MakeStr(" ", 0, 0), 1))
        .Text(TraceLine(MakeStr(" ", 0, 0), 2))
        .Text(TraceLine(MakeStr(" ", 0, 0), 3))
        .Write();
  }
  // The visible bit guards the count: hiding a window twice lowers it only once.
  if ((window->flags & kWinVisible) != 0) {
    window->flags &= ~kWinVisible;
    if (Gui().topmost.load() == window->handle) Gui().topmost.store(0);
    Down_Win_Cnt();
  }
  return 0;
}

int32_t Windo_Activ8(WindInfo* window, int32_t flag) {
  Checkpoints cp("Windo_Activ8", MOX_HERE);
  if (IsNullRef(window)) return 0;
  // Only the low 16 bits count: 0x10001 activates, 0x10000 deactivates.
  bool activate = (flag & 0xFFFF) != 0;
  WindInfo* active = FindWindowByHandle(active_handle.load());
  // The shortcut needs both the handle and the bit to agree with the request. An active window
  // whose bit was cleared still goes on, so that the bit is set and its owner told.
  if (active == window && ((window->flags & kWinActive) != 0) == activate) return 0;
  // The previous window gives up its bit before the new one takes it, so its 'wAct' 0 is posted
  // ahead of the 'wAct' 1.
  if (active != nullptr && active != window && activate) {
    Carat_Blink_Chk(0);
    LoseActive(active);
  }
  if (activate) {
    active_handle.store(window->handle);
    TraceEvent(window->id & 0xFFFF);
    Carat_Blink_Chk(0);
    bool was = (window->flags & kWinActive) != 0;
    window->flags |= kWinActive;
    if (!was) PostActivation(window, 1);
    return 0;
  }
  if (active != nullptr) {
    Carat_Blink_Chk(0);
    // Deactivating a window that is not the active one must leave the handle alone, or the real
    // active window would be lost; its own bit is still cleared below.
    if (active == window) {
      TraceEvent(window->id & 0xF00F);
      active_handle.store(0);
    }
  }
  LoseActive(window);
  SetBlinkCounter(kBlinkRestart);
  return 0;
}

int32_t Windo_Painting(NativeHandle, RectAngle*) { return 0; }

}  // namespace mox
