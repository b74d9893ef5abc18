/*
 * Holds one shared state object, built on first use, and resets it in place so references from
 * Gui() stay valid.
 */
#include "runtime/platform/gui_state.h"

namespace mox {

GuiState& Gui() {
  static GuiState state;
  return state;
}

void ResetGuiState() {
  // A fresh object supplies the start values, so tick_count returns to 0xE0000000, not 0; a new
  // field needs its own store below.
  GuiState start;
  GuiState& s = Gui();
  s.mouse_point.store(start.mouse_point.load());
  s.press_point.store(start.press_point.load());
  s.nc_press_point.store(start.nc_press_point.load());
  s.capture.store(start.capture.load());
  s.mouse_state.store(start.mouse_state.load());
  s.tick_count.store(start.tick_count.load());
  s.in_menu_loop.store(start.in_menu_loop.load());
  s.splash_countdown.store(start.splash_countdown.load());
  s.dialog_mouse_guard.store(start.dialog_mouse_guard.load());
  s.topmost.store(start.topmost.load());
  s.hot_invert.store(start.hot_invert.load());
}

}  // namespace mox
