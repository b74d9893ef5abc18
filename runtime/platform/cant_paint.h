// Painting a window that has nothing to draw.
#pragma once

#include <cstdint>

#include "host/display/paint.h"
#include "runtime/platform/native_windows.h"

namespace mox {

// Begins and ends a paint at once, so the window's update region counts as
// drawn, and logs "? ---- CantPaint " + code. The paint record, when given,
// gets the paint's record. Returns 0.
int32_t CantPaint(NativeHandle window, host::PaintRecord* paint, int32_t code);

// Both arguments ignored: the default call-back of the drag-string analysis.
inline int32_t ZeroStub(int32_t, int32_t) { return 0; }

}  // namespace mox
