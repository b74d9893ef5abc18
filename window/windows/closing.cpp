// Closing a window by its owner's side.
#include "window/windows/closing.h"

#include "window/events/senders.h"
#include "window/windows/window_numbers.h"

namespace mox {

void CloseWinNum(WindInfo* window) {
  if (IsNullRef(window)) return;
  FreeWinNum(window);
  Close_Window(window);
}

WindInfo* CloseWinNull(WindInfo* window) {
  CloseWinNum(window);
  return nullptr;
}

}  // namespace mox
