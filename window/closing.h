// Closing a window by its owner's side.
#pragma once

#include "runtime/platform/window_records.h"

namespace mox {

// Frees the window's number (FreeWinNum: unless an aliased window still
// uses its bit) and closes it (Close_Window, request 2097 'Clos'). Nothing
// for null.
void CloseWinNum(WindInfo* window);

}  // namespace mox
