#include "runtime/platform/win_proc_hooks.h"

namespace mox {
namespace {

const char* NoSystem(IntArray*, IntArray*) { return nullptr; }
int32_t NoCodes() { return 0; }
int32_t NoCode(int32_t) { return 0; }
void NoMenuDispatch(int32_t, WindInfo*, ProcessRec*) {}
int32_t NotHandled(NativeHandle, int32_t) { return 0; }
void NoFrameCursor(NativeHandle, int32_t) {}
void NoFlag(int32_t) {}
void Nothing() {}
int32_t NoHide(int32_t, WindInfo*) { return 0; }
int32_t NoResize(NativeHandle) { return 0; }
int32_t NoActivation(WindInfo*, int32_t) { return 0; }
int32_t NoPaint(NativeHandle, RectAngle*) { return 0; }
int32_t NoScroll(NativeHandle, int32_t, int32_t) { return 0; }
int32_t NoScale(WindInfo*, int32_t) { return 0; }
int32_t NoHotRect(int32_t, NativeHandle, ObjectHeader*, RectAngle*) { return 0; }

template <class F>
F Or(F f, F stand_in) {
  return f != nullptr ? f : stand_in;
}

// A new member of WinProcHooks needs a line here; without one it stays null even when installed,
// and calling it would crash.
WinProcHooks Complete(const WinProcHooks& h) {
  WinProcHooks c;
  c.system_inits = Or(h.system_inits, &NoSystem);
  c.menu_code_count = Or(h.menu_code_count, &NoCodes);
  c.menu_code_at = Or(h.menu_code_at, &NoCode);
  c.menu_dispatch = Or(h.menu_dispatch, &NoMenuDispatch);
  c.do_key_down = Or(h.do_key_down, &NotHandled);
  c.mouse_in_docx = Or(h.mouse_in_docx, &NotHandled);
  c.frame_cursor = Or(h.frame_cursor, &NoFrameCursor);
  c.popup_done = Or(h.popup_done, &NoFlag);
  c.clear_hilites = Or(h.clear_hilites, &Nothing);
  c.hiden_die = Or(h.hiden_die, &NoHide);
  c.windo_resized = Or(h.windo_resized, &NoResize);
  c.windo_activ8 = Or(h.windo_activ8, &NoActivation);
  c.windo_painting = Or(h.windo_painting, &NoPaint);
  c.carat_blink_chk = Or(h.carat_blink_chk, &NoFlag);
  c.scroll_some = Or(h.scroll_some, &NoScroll);
  c.prog_bar_scale = Or(h.prog_bar_scale, &NoScale);
  c.get_hot_rect = Or(h.get_hot_rect, &NoHotRect);
  c.sleep_counter = Or(h.sleep_counter, &NoCodes);
  c.delaying = Or(h.delaying, &Nothing);
  c.busy_title_step = Or(h.busy_title_step, &Nothing);
  return c;
}

// Installed before the GUI thread runs, read on the GUI thread.
WinProcHooks table = Complete({});

}  // namespace

void InstallWinProcHooks(const WinProcHooks& hooks) { table = Complete(hooks); }

const WinProcHooks& WinProc() { return table; }

}  // namespace mox
