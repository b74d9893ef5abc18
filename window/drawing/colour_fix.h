// Recolouring a drawn pixel buffer from a widget's colour word: background
// bytes take the widget's background, or its highlight in the rows and
// columns the mode selects.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/platform/window_records.h"

namespace mox {

// The widget's colour word o gives o0 (bits 0-7, the new background), o1
// (bits 8-15, the highlight), o2 and o3; nothing when the buffer is null, o2
// or o3 is 0, or o0 or o1 is 0. Otherwise the buffer's data bytes from the
// last down to the first pixel (data byte 24) are visited with a column
// countdown I from m and a row counter J from e - 1: a byte equal to o0..o3
// becomes o0, or o1 while mode > 0 when mode is 1 and d <= I - 1 <= h, mode
// is 2 or 3, or mode > 3 and I - 1 <= h. While mode is not 0, at I = 1 (a
// row's first column) J steps down (for bytes of the first e * m pixels), I
// restarts at m and the mode follows the rows b, c and l (see the source);
// otherwise I steps down. Logs "% BakColFx " with the widget and the first
// arguments and, when it recolours, "  =+= " with the rest. a, f and g are
// only logged. Borrows the widget and the buffer.
void BackColoFix(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t mode,
                 int32_t h, int32_t l, int32_t m, const Widgit* widget, IntArray* buffer);

}  // namespace mox
