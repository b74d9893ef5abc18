#include "runtime/platform/gui_state.h"

namespace mox {

GuiState& Gui() {
  static GuiState state;
  return state;
}

}  // namespace mox
