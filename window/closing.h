// Closing a window by its owner's side.
#pragma once

#include "runtime/platform/window_records.h"

namespace mox {

// Frees the window's number and closes it (Close_Window). Nothing for null.
// (Window numbers are handed out once windows are opened by number; until
// then there is no number to free.)
void CloseWinNum(WindInfo* window);

}  // namespace mox
