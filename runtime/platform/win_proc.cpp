// Wind_WinProc: native messages become framework events and window-manager
// calls; GUI requests of other threads go to the executor.
#include "host/display/display_windows.h"
#include "host/display/keys.h"
#include "host/display/messages.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/platform/cursors.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/modifier_keys.h"
#include "runtime/platform/trace_ring.h"
#include "runtime/platform/win_proc_hooks.h"
#include "runtime/platform/win_proc_parts.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/processes/process_list.h"
#include "runtime/text/str_codes.h"
#include "runtime/trace/watch_hook.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;

// The modifier bit a key holds while down; 0 for other keys.
int32_t ModifierBitOf(int32_t key) {
  switch (key) {
    case host::kKeyShift: return kModShift;
    case host::kKeyControl: return kModControl;
    // Both Windows keys share one bit, so the modifier word cannot tell them apart.
    case host::kKeyLeftWindows:
    case host::kKeyRightWindows: return kModAltOrWindows;
    case host::kKeyApps: return kModApps;
    case host::kKeyEscape: return kModEscape;
    case host::kKeyCapsLock: return kModCapsLock;
    default: return 0;
  }
}

// Modifier keys only set their bit in the modifier word; the OR makes auto-repeated key-downs
// harmless. They stay unhandled, so the default handling sees them too. Any other key goes to the
// window manager, whose non-zero answer means handled.
host::MsgResult KeyDown(host::WindowHandle handle, int32_t key, bool* handled) {
  if (int32_t bit = ModifierBitOf(key)) {
    SetModifierWord(CurrentModifierWord() | bit);
    *handled = false;
    return 0;
  }
  *handled = WinProc().do_key_down(handle, key) != 0;
  return 0;
}

// Clears the bit that KeyDown set; keys without a modifier bit are ignored.
void KeyUp(int32_t key) {
  int32_t bit = ModifierBitOf(key);
  if (bit == 0) return;
  // The low bit of the key state is the toggle, not the press, so the Caps Lock bit outlives the
  // key's release until the lock is switched off.
  if (bit == kModCapsLock && (host::KeyState(host::kKeyCapsLock) & 1) != 0) return;  // still toggled on
  SetModifierWord(CurrentModifierWord() & ~bit);
}

ProcessRec* OwnerOf(const WindInfo* window) { return FindProcessByCode(window->owner_code); }

host::MsgResult OnMove(host::WindowHandle handle, host::LParam p2, bool* handled) {
  PopupEnds(0);
  WindInfo* window = Rectify_MyWin(handle, 0);
  *handled = window != nullptr;
  if (window != nullptr) {
    // The low 32 bits of p2 hold both packed 16-bit coordinates, which travel to the owner as one
    // number.
    Async_Msg(1, FourCC("MovW"), 0, static_cast<int32_t>(p2 & 0xFFFFFFFF), window->id, OwnerOf(window));
  }
  return 0;
}

void OnActivate(host::WindowHandle handle, host::WParam p1) {
  // The low word tells how the window was activated. Only the plain active code drops the capture,
  // and only when the capture belongs to another window; an activation by mouse click has its own
  // code and leaves it alone.
  if ((p1 & 0xFFFF) == host::kActivateActive && handle != 0 && handle != Gui().capture.load()) Gui().capture.store(0);
  PopupEnds(0);
  if (WindInfo* window = FindWindowByHandle(handle)) WinProc().windo_activ8(window, static_cast<int32_t>(p1));
}

// The window is not destroyed here: its owner decides on 'CloW'.
host::MsgResult OnClose(host::WindowHandle handle, bool* handled) {
  PopupEnds(0);
  WindInfo* window = FindWindowByHandle(handle);
  *handled = window != nullptr;
  if (window == nullptr) return 0;
  if (DebugLogOpen()) {
    LogLine("-- CloW ").Text(CodeToStr(window->id)).Text(" ").Text(CodeToStr(window->owner_code)).Write();
  }
  Async_Msg(1, FourCC("CloW"), 0, 0, window->id, OwnerOf(window));
  return 0;
}

// The bar is 0 for horizontal and 1 for vertical. p1 is passed on whole, as its low word is the
// scroll request and its high word the thumb position.
host::MsgResult OnScroll(host::WindowHandle handle, int32_t bar, host::WParam p1, bool* handled) {
  PopupEnds(0);
  *handled = WinProc().scroll_some(handle, bar, static_cast<int32_t>(p1)) != 0;
  return 0;
}

// Frame messages carry a hit-test code in p1 instead of button bits, so the caller names the
// button and its bit is set here. Only a left press records its point.
void OnFrameDown(int32_t button_bit, host::LParam p2, bool left) {
  Gui().mouse_state.fetch_or(button_bit);
  if (left) Gui().nc_press_point.store(static_cast<int32_t>(p2 & 0xFFFFFFFF));
  Gui().capture.store(0);
}

void OnExitMenuLoop() {
  Gui().in_menu_loop.store(0);
  if (Event* popup = PendingPopup()) popup->data2 = 0;  // the menu is no longer open
}

// Every message but the requests; `handled` false: the default handling.
host::MsgResult Dispatch(host::WindowHandle handle, uint32_t message, host::WParam p1, host::LParam p2,
                         bool* handled) {
  *handled = true;
  // Cases that return keep `handled` true unless their helper clears it. Cases that break reach
  // the end of the function, which clears it, so they do their work and still get the default
  // handling.
  switch (message) {
    case host::WM_MOVE: return OnMove(handle, p2, handled);
    case host::WM_SIZE:
      PopupEnds(0);
      *handled = WinProc().windo_resized(handle) != 0;
      return 0;
    case host::WM_ACTIVATE:
      OnActivate(handle, p1);
      *handled = false;
      return 0;
    case host::WM_PAINT:
      // Paint and timer messages pass -1 to the popup routine, where the other cases here pass 0.
      PopupEnds(-1);
      return PaintDocWindow(handle, handled);
    case host::WM_CLOSE: return OnClose(handle, handled);
    case host::WM_SETCURSOR:
      // Returning 1 tells the system that the cursor is set; without a cursor of our own the
      // default handling chooses one.
      if (CursorForWindow(handle) != 0) return 1;
      break;
    case host::WM_DRAWITEM: return DrawProgressBar(handle, p2, handled);
    case host::WM_NCMOUSEMOVE:
      WinProc().frame_cursor(handle, static_cast<int32_t>(p2 & 0xFFFFFFFF));
      break;
    // The press is only noted here; the default handling that follows does the actual moving,
    // sizing or closing.
    case host::WM_NCLBUTTONDOWN: OnFrameDown(kMouseLeftDown, p2, true); break;
    case host::WM_NCRBUTTONDOWN: OnFrameDown(kMouseRightDown, p2, false); break;
    case host::WM_NCMBUTTONDOWN: OnFrameDown(kMouseMiddleDown, p2, false); break;
    case host::WM_NCLBUTTONUP:
    case host::WM_NCRBUTTONUP:
    case host::WM_NCMBUTTONUP:
      Gui().capture.store(0);
      return MouseStep(handle, kMouseFrameRelease, p1, p2, handled);
    // The virtual key code fits in the low byte of p1.
    case host::WM_KEYDOWN: return KeyDown(handle, static_cast<int32_t>(p1 & 0xFF), handled);
    case host::WM_KEYUP: KeyUp(static_cast<int32_t>(p1 & 0xFF)); break;
    case host::WM_CHAR: PopupEnds(0); break;
    case host::WM_COMMAND: return OnCommand(handle, p1, p2, handled);
    case host::WM_TIMER:
      PopupEnds(-1);
      Tick();
      return 0;
    case host::WM_HSCROLL: return OnScroll(handle, 0, p1, handled);
    case host::WM_VSCROLL: return OnScroll(handle, 1, p1, handled);
    case host::WM_MOUSEMOVE: return MouseStep(handle, kMouseMove, p1, p2, handled);
    // The three buttons share one kind per action; MouseStep reads the buttons held down from the
    // bits in p1.
    case host::WM_LBUTTONDOWN:
    case host::WM_RBUTTONDOWN:
    case host::WM_MBUTTONDOWN: return MouseStep(handle, kMousePress, p1, p2, handled);
    case host::WM_LBUTTONUP:
    case host::WM_RBUTTONUP:
    case host::WM_MBUTTONUP: return MouseStep(handle, kMouseRelease, p1, p2, handled);
    case host::WM_LBUTTONDBLCLK:
    case host::WM_RBUTTONDBLCLK:
    case host::WM_MBUTTONDBLCLK: return MouseStep(handle, kMouseDoublePress, p1, p2, handled);
    case host::WM_ENTERMENULOOP:
      Gui().in_menu_loop.store(1);
      ArrowCursor();
      break;
    case host::WM_EXITMENULOOP: OnExitMenuLoop(); break;
    case host::WM_DROPFILES: return 0;  // drops come through the drop targets
    default: break;
  }
  *handled = false;
  return 0;
}

}  // namespace

// Does nothing without a pending popup, so message cases can call it freely before their own work.
void PopupEnds(int32_t flag) {
  if (PendingPopup() != nullptr) WinProc().popup_done(flag);
}

// A failure inside is reported here, so it never unwinds through the
// display; on the GUI thread the report ends the program as failed.
host::MsgResult Wind_WinProc(host::WindowHandle handle, uint32_t message, host::WParam p1, host::LParam p2) {
  WatchHook();
  // Recorded before any handling, so the ring also shows GUI requests and a message whose handling
  // never finished.
  TraceEvent(static_cast<int32_t>(message));
  return CatchAll([&]() -> host::MsgResult {
    // A request carries a pointer to its Event in p2. Its result is returned directly, without
    // passing through Dispatch or the default handling.
    if (message >= host::kFirstGuiRequest && message <= host::kLastGuiRequest) {
      return Do_WinEvent(static_cast<int32_t>(message), reinterpret_cast<Event*>(p2));
    }
    Checkpoints cp("Wind_WinProc", MOX_HERE);
    bool handled = true;
    host::MsgResult result = Dispatch(handle, message, p1, p2, &handled);
    // The result of Dispatch counts only when the message was handled; otherwise the default
    // procedure gets the unchanged arguments and supplies the answer.
    return handled ? result : host::DefaultWindowProc(handle, message, p1, p2);
  });
}

}  // namespace mox
