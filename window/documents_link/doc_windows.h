// Document windows as the window procedure and the executor reach them:
// scrolling. Until document windows are built no window has a document
// content with a scroll bar: nothing moves and the answers are 0.
#pragma once

#include <cstdint>

#include "runtime/platform/native_windows.h"
#include "runtime/platform/window_records.h"

namespace mox {

// A scroll-bar message of a document window; 1 when handled.
int32_t Scroll_Some(NativeHandle handle, int32_t bar, int32_t request);

// Sets (flag 1) or reads the vertical scroll position of a document window.
int32_t DoDocScroll(WindInfo* window, int32_t value, int32_t flag);

}  // namespace mox
