/*
 * Checks the colour inversion, rectangle fills and the drawing of a trash icon by reading pixel
 * bytes back. Fills go to whichever buffer SwapPixBuf selected last, not to one passed in. A test
 * that selects its own buffer therefore deselects it before releasing it.
 */
#include "window/drawing/pixel_fill.h"

#include <gtest/gtest.h>

#include "runtime/platform/icon_buffers.h"
#include "runtime/platform/pix_buf.h"
#include "window/drawing/trash_icons.h"

namespace mox {
namespace {

TEST(PixelFill, InversionSwapsDarkAndLightComponents) {
  EXPECT_EQ(ContrastColour(0), 215);
  EXPECT_EQ(ContrastColour(215), 0);
  EXPECT_EQ(ContrastColour(172), 0);  // 4,4,4: all light
  EXPECT_EQ(ContrastColour(1 + 4 * 6), 5 + 0 * 6 + 5 * 36);  // red 1, green 4, blue 0
}

TEST(PixelFill, FillsAreClippedToTheBufferAndInvertWith216) {
  IntArray* buffer = static_cast<IntArray*>(NewObj((kPixelOffset + 4 * 4 + 8) / 4, kKindWords, 0));
  // The shape word packs the rows in the high half and the bytes per row in the low half, here 4
  // and 4.
  SwapPixBuf(buffer, 0, 4 << 16 | 4, nullptr);
  FillPixRect(-5, -5, 2, 2, 7);
  FillPixRect(1, 1, 10, 10, kInvertColour);
  FillPixRect(0, 0, 4, 4, 217);  // draws nothing
  const uint8_t* p = buffer->Bytes() + kPixelOffset;
  EXPECT_EQ(p[0], 7);
  // The first fill put 7 here, and the second, clipped to rows and columns 1 to 3, inverted it: 7
  // is 1,1,0, which turns into 5,5,5, or 215.
  EXPECT_EQ(p[1 * 4 + 1], ContrastColour(7));
  EXPECT_EQ(p[3 * 4 + 3], ContrastColour(0));
  EXPECT_EQ(p[0 * 4 + 2], 0);
  SwapPixBuf(nullptr, 0, 0, nullptr);
  FillPixRect(0, 0, 4, 4, 1);  // no buffer: nothing
  ReleaseObj(buffer, 0);
}

TEST(PixelFill, ATrashIconIsWhiteWithoutItsPictureAndTheSelectionIsRestored) {
  InitIconBuffers();
  IntArray* other = static_cast<IntArray*>(NewObj(20, kKindWords, 0));
  SwapPixBuf(other, 0, 2 << 16 | 8, nullptr);
  MakeTrashIcon(EmptyTrashIcon(), 0x5463616E);  // 'Tcan': no icon pictures yet
  const uint8_t* p = EmptyTrashIcon()->Bytes() + kPixelOffset;
  for (int32_t i = 0; i < kIconSide * kIconSide; ++i) ASSERT_EQ(p[i], kWhite) << i;
  EXPECT_EQ(CurPixBuf(), other);
  EXPECT_EQ(CurRows(), 2);
  EXPECT_EQ(CurRowBytes(), 8);
  SwapPixBuf(nullptr, 0, 0, nullptr);
  ReleaseObj(other, 0);
}

}  // namespace
}  // namespace mox
