/*
 * Renders an icon on white into the given buffer by making it the current pixel buffer for the
 * drawing, then restores the previous buffer with its saved shape.
 */
#include "window/trash_icons.h"

#include "runtime/pixel_flip.h"
#include "runtime/platform/icon_buffers.h"
#include "runtime/platform/pix_buf.h"
#include "window/icons.h"
#include "window/pixel_fill.h"

namespace mox {

void MakeTrashIcon(IntArray* buffer, int32_t icon) {
  if (IsNullRef(buffer)) return;
  int32_t shape = 0;
  IntArray* previous = SwapPixBuf(buffer, 0, kIconSide << 16 | kIconSide, &shape);
  FillPixRect(0, 0, kIconSide, kIconSide, kWhite);
  DrawIcon(icon, 0, kIconSide, kIconSide);
  FlipFlopPixels();
  SwapPixBuf(previous, 0, shape, nullptr);
}

}  // namespace mox
