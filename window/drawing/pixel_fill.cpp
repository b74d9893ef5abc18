// Rectangle fills in the current pixel buffer.
#include "window/drawing/pixel_fill.h"

#include <algorithm>

#include "runtime/platform/icon_buffers.h"
#include "runtime/platform/pix_buf.h"

namespace mox {

// Fills clipped rectangles with one colour, or inverts them when the colour is 216, so
// ContrastFill shares the clipping of FillPixRect. Inversion asks ContrastColour pixel by pixel: 7
// has the components 1, 1, 0 and becomes 215. Inverting twice need not restore a pixel: 2 becomes
// 215, then 0.
int32_t ContrastColour(int32_t colour) {
  if (colour < 0 || colour >= kInvertColour) return 0;
  int32_t red = colour % 6, green = colour / 6 % 6, blue = colour / 36;
  auto flip = [](int32_t c) { return c < 3 ? 5 : 0; };
  return flip(blue) * 36 + flip(green) * 6 + flip(red);
}

void ContrastFill(int32_t row_from, int32_t col_from, int32_t row_to, int32_t col_to) {
  FillPixRect(row_from, col_from, row_to, col_to, kInvertColour);
}

void FillPixRect(int32_t top, int32_t left, int32_t bottom, int32_t right, int32_t colour) {
  IntArray* buffer = CurPixBuf();
  int32_t w = CurRowBytes(), h = CurRows();
  if (buffer == nullptr || colour < 0 || colour > kInvertColour || w <= 0 || h <= 0) return;
  int64_t room = CurPixBytes() - kPixelOffset;
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, h);
  right = std::min(right, w);
  uint8_t* pixels = buffer->Bytes() + kPixelOffset;
  for (int32_t r = top; r < bottom; ++r) {
    for (int32_t j = left; j < right; ++j) {
      int64_t i = static_cast<int64_t>(r) * w + j;
      // Indices only rise from here on, so the first one past the pixel data ends the whole fill.
      if (i >= room) return;
      pixels[i] = static_cast<uint8_t>(colour == kInvertColour ? ContrastColour(pixels[i]) : colour);
    }
  }
}

}  // namespace mox
