// The two 16 x 16 trash icons.
#include "window/drawing/trash_icons.h"

#include "runtime/format/pixel_flip.h"
#include "runtime/platform/icon_buffers.h"
#include "runtime/platform/pix_buf.h"
#include "window/drawing/icons.h"
#include "window/drawing/pixel_fill.h"

namespace mox {

// Makes the buffer current, paints it white, draws the icon and flips the rows, then puts the
// previous buffer back with its saved shape. The flip takes no buffer argument, so it must come
// before that.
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
