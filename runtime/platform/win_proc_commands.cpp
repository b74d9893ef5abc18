// WM_COMMAND of the window procedure: menu items, the answer of a pending
// popup menu, and clicks on controls.
#include "host/display/messages.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/modifier_keys.h"
#include "runtime/platform/win_proc_hooks.h"
#include "runtime/platform/win_proc_parts.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/processes/process_list.h"
#include "runtime/text/str_codes.h"

namespace mox {
namespace {

constexpr int32_t kFirstMenuId = 3333;  // native item ids: 3333 + index; popup lines 3333 - line
constexpr int32_t kCancelMark = 0x20000000;  // a progress dialog's Cancel button

host::MsgResult MenuCommand(host::WindowHandle handle, host::WParam p1, bool* handled) {
  int32_t i = static_cast<int32_t>(p1 & 0xFFFFFFFF) - kFirstMenuId;
  if (Event* popup = PendingPopup(); popup != nullptr && i < 0) {
    popup->value = -1 - i;  // the chosen line
    // The popup is answered, so later PopupEnds calls must no longer find it.
    SetPendingPopup(nullptr);
    return 0;
  }
  WindInfo* window = FindWindowByHandle(handle);
  // A negative index without a pending popup is refused here, as is one past the code table.
  if (i >= 0 && i < WinProc().menu_code_count() && window != nullptr) {
    WinProc().menu_dispatch(WinProc().menu_code_at(i), window, FindProcessByCode(window->owner_code));
    return 0;
  }
  *handled = false;
  return 0;
}

host::MsgResult ControlClick(host::WindowHandle handle, host::LParam p2, bool* handled) {
  WindInfo* window = FindWindowByHandle(handle);
  Widgit* widget = FindWidgetIn(window, static_cast<NativeHandle>(p2), nullptr);
  if (window == nullptr || widget == nullptr) {
    *handled = false;
    return 0;
  }
  // Cancel in a progress dialog goes straight to the window manager; the owner gets no 'Clik' for
  // it.
  if ((widget->flags & kCancelMark) != 0 && window->widget_counter == FourCC("PrgB")) {
    WinProc().hiden_die(0, window);
    return 0;
  }
  ProcessRec* owner = FindProcessByCode(window->owner_code);
  // The command message has no position, so the last recorded mouse point serves for both events
  // below.
  int32_t press = Gui().mouse_point.load();
  Gui().press_point.store(press);
  // Bits 16 to 20 of the modifier word become 0 to 31: 0x50000 gives 5. 'ModK' is sent only when
  // one is set, and ahead of its 'Clik'.
  if (int32_t m = (CurrentModifierWord() >> 16) & 0x1F) Async_Msg(1, FourCC("ModK"), press, m, window->id, owner);
  if (DebugLogOpen()) {
    LogLine("-- Clik ")
        .Int(press)
        .Text(" ")
        .Text(CodeToStr(widget->id))
        .Text(" ")
        .Text(CodeToStr(window->id))
        .Text(" ")
        .Text(CodeToStr(window->owner_code))
        .Write();
  }
  Async_Msg(1, FourCC("Clik"), press, widget->id, window->id, owner);
  return 0;
}

}  // namespace

host::MsgResult OnCommand(host::WindowHandle handle, host::WParam p1, host::LParam p2, bool* handled) {
  // A zero p2 means a menu command; otherwise it is the control's handle, and the high word of p1
  // is the notification code.
  if (p2 == 0) return MenuCommand(handle, p1, handled);
  if ((p1 >> 16 & 0xFFFF) == host::kButtonClicked) return ControlClick(handle, p2, handled);
  *handled = false;
  return 0;
}

}  // namespace mox
