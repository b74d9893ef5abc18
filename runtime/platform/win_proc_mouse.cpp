// The mouse step of the window procedure: the mouse state and points, the
// press that ends the splash, and the hand-over to the document handler.
#include "host/display/display_windows.h"
#include "host/display/messages.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/win_proc_hooks.h"
#include "runtime/platform/win_proc_parts.h"

namespace mox {
namespace {

// The MouseState bits of a mouse message's key and button bits.
int32_t MouseBitsOf(host::WParam p1) {
  int32_t bits = 0;
  if ((p1 & host::kMouseControl) != 0) bits |= kMouseControlKey;
  if ((p1 & host::kMouseShift) != 0) bits |= kMouseShiftKey;
  if ((p1 & host::kMouseLeft) != 0) bits |= kMouseLeftDown;
  if ((p1 & host::kMouseRight) != 0) bits |= kMouseRightDown;
  if ((p1 & host::kMouseMiddle) != 0) bits |= kMouseMiddleDown;
  return bits;
}

int32_t Pack(host::Point p) { return static_cast<int32_t>(static_cast<uint32_t>(p.y) << 16 | (static_cast<uint32_t>(p.x) & 0xFFFF)); }

}  // namespace

host::MsgResult MouseStep(host::WindowHandle handle, int32_t kind, host::WParam p1, host::LParam p2, bool* handled) {
  GuiState& gui = Gui();
  // Both halves are signed: a captured drag left of or above the client area
  // gives negative coordinates. Frame messages carry a screen point already.
  host::Point point = host::UnpackPoint(p2);
  if (kind != kMouseFrameRelease) point = host::ClientToScreen(handle, point);
  gui.mouse_point.store(Pack(point));
  int32_t state = (gui.mouse_state.load() & 0x0FF9FFFF) + MouseBitsOf(p1);
  gui.mouse_state.store(state);
  if (DebugLogOpen() && kind != kMouseMove) {
    LogLine("%% Click ").Int(kind).Text(" ").Int(static_cast<int32_t>(p2 & 0xFFFFFFFF)).Text(" ").Int(state).Write();
  }
  if (kind > 0) gui.capture.store(handle);
  *handled = false;
  if ((state & kMouseDealtWith) != 0) return 0;
  if (kind > 0) {
    gui.press_point.store(gui.mouse_point.load());
    if (gui.splash_countdown.load() < 0) gui.splash_countdown.store(-1);  // the splash ends at the next tick
  }
  if (gui.dialog_mouse_guard.load() > 0 && (state & kMouseButtons) != 0) return 0;
  *handled = true;
  if (kind == kMouseFrameRelease) return 0;
  *handled = WinProc().mouse_in_docx(handle, kind) != 0;
  return 0;
}

}  // namespace mox
