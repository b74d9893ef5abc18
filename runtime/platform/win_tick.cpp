// The 100 ms tick of the main window's timer: the counters, the caret blink,
// sleeping processes and delayed events, the busy windows' title dots and
// the end of the splash.
#include "host/display/display_windows.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/modifier_keys.h"
#include "runtime/platform/win_proc_hooks.h"
#include "runtime/platform/win_proc_parts.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/processes/process_list.h"

namespace mox {
namespace {
void SplashStep() {
  GuiState& gui = Gui();
  int32_t countdown = gui.splash_countdown.load();
  if (countdown < INT32_MIN / 2) countdown = 1;  // doubling it would overflow
  if (countdown == 0) {
    if (VisibleWindowCount() < 1) {
      countdown = -1;  // the splash waits for a window to show
    } else {
      gui.topmost.store(0);
      if (WindInfo* rec = MainWindowRec()) rec->flags &= ~1;
      host::ShowWindow(MainWindowHandle(), host::ShowMode::kHide);
      Async_Msg(1, FourCC("SplX"), 0, 0, 0, MainProcess());
    }
  }
  gui.splash_countdown.store(countdown);
}

}  // namespace

void Tick() {
  GuiState& gui = Gui();
  gui.splash_countdown.store(WrapAdd(gui.splash_countdown.load(), 1));
  int32_t ticks = WrapAdd(gui.tick_count.load(), 1) | static_cast<int32_t>(0xE0000000u);
  gui.tick_count.store(ticks);
  SetModifiersStale();
  if ((ticks & 3) == 0) WinProc().carat_blink_chk(1);
  if (WinProc().sleep_counter() != 0) WinProc().delaying();
  if ((gui.mouse_state.load() & static_cast<int32_t>(0xE8000000u)) == kMouseDealtWith) {
    gui.mouse_state.fetch_and(~kMouseDealtWith);
    WinProc().clear_hilites();
  }
  WinProc().busy_title_step();
  SplashStep();
  if (gui.dialog_mouse_guard.load() > 0) gui.dialog_mouse_guard.fetch_sub(1);
}

}  // namespace mox
