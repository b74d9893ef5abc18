/*
 * Gives back the window's number first, then has the window closed.
 */
#include "window/closing.h"

#include "window/senders.h"
#include "window/window_numbers.h"

namespace mox {

void CloseWinNum(WindInfo* window) {
  if (IsNullRef(window)) return;
  FreeWinNum(window);
  Close_Window(window);
}

}  // namespace mox
