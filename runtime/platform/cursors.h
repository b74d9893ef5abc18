// The mouse cursor, on the GUI thread. Shapes: 0 arrow, 1 I-beam, 2 cross,
// 3 size north-west/south-east, 4 size west-east, 5 size north-south, any
// negative number the wait cursor, any other number the arrow.
#pragma once

#include <cstdint>

#include "runtime/platform/native_windows.h"
#include "runtime/platform/window_records.h"

namespace mox {

// A shape with the top four bits 1000 (0x80000000 + shape) is set without a
// log line.
constexpr int32_t kQuietShape = static_cast<int32_t>(0x80000000u);

// With a window and a shape >= 0: the shape becomes the window's own (the
// high half of its colour word) and the cursor owner is forgotten; the
// cursor itself does not change now. Otherwise the shape becomes the current
// one and its cursor is set. Returns the shape now current.
int32_t SetCursorShape(int32_t shape, WindInfo* window);

// Forgets the cursor owner; a positive current shape becomes the arrow; sets
// the arrow.
void ArrowCursor();

// The answer to WM_SETCURSOR: the wait cursor for a busy window, else the
// current cursor when one was set; 1 when it set one, 0 for a handle of no
// window record or no cursor yet.
int32_t CursorForWindow(NativeHandle handle);

int32_t CurrentCursorShape();

// Sets the current cursor again, or the arrow when none was set yet.
void RestoreCursor();

// The window for which the mouse handlers last set a cursor, or null.
WindInfo* CursorOwner();
void SetCursorOwner(WindInfo* window);

}  // namespace mox
