// The GUI thread's mouse, key, menu-command and popup-menu handlers.
#include "window/events/input_handlers.h"

#include "runtime/objects/int32.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/hooks/window_hooks.h"
#include "window/requests/async_msg.h"
#include "window/documents_link/documents_calls.h"

namespace mox {
namespace {

constexpr int32_t kSetQuitRequested = 55;  // SetSysFlag: sets bit 23

}  // namespace

void MenuDispatch(int32_t code, WindInfo* window, ProcessRec* process) {
  if (code == FourCC("eXit") || code == FourCC("Quit")) ChangeSysFlag(kSetQuitRequested);
  if ((code & ~0x2000) == FourCC("UnDo")) {  // "UnDo" or "Undo"
    Start_Undo(-2, window, process);
    return;
  }
  Async_Msg(1, code, 0, 0, IsNullRef(window) ? 0 : window->id, nullptr);
}

void PopupDone(int32_t flag) {
  Event* popup = PendingPopup();
  if (popup == nullptr) return;
  if (flag == 0) {
    popup->data2 = 0;
  } else if (popup->data2 != 0) {
    return;  // still open: the timer waits for it to close
  }
  popup->value = -1;
  SetPendingPopup(nullptr);
}

void Do_PopMen(int32_t, Ref<ObjectHeader>, int32_t, ProcessRec*) {
  if (Event* popup = PendingPopup()) popup->data2 = 0;
}

int32_t Do_KeyDown(NativeHandle, int32_t) { return 0; }

int32_t Mouse_InDocX(NativeHandle, int32_t) { return 0; }

void Frame_Cursor(NativeHandle, int32_t) {}

void Clear_Hilites() {}

}  // namespace mox
