#include <gtest/gtest.h>

#include "host/display/colour_cube.h"
#include "host/display/inspect.h"
#include "host/display/messages.h"
#include "host/display/paint.h"
#include "runtime/platform/icon_buffers.h"
#include "win_proc_support.h"

namespace mox {
namespace {

using testing::wm;

class Painting : public testing::WinProcTest {
 protected:
  void TearDown() override {
    DeleteWidgit(content_);
    testing::WinProcTest::TearDown();
  }

  // A document window ('DocX' content) whose content paints from a buffer
  // of `rows` rows of `row_bytes` bytes, row r filled with colour r + 1.
  WindInfo* DocWindow(int32_t rows, int32_t row_bytes) {
    WindInfo* w = FrameWindow(FourCC("Ow40"), FourCC("w040"), 40, 20);
    content_ = NewWidgetRec(w, nullptr, nullptr, FourCC("DocX"), nullptr, 0).Leak();
    w->widget_counter = FourCC("DocX");  // a document window's counter word holds its content kind
    buffer_ = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj((kPixelOffset + rows * row_bytes + 8) / 4, kKindWords, 0)));
    for (int32_t r = 0; r < rows; ++r) {
      for (int32_t j = 0; j < row_bytes; ++j) buffer_->Bytes()[kPixelOffset + r * row_bytes + j] = static_cast<uint8_t>(r + 1);
    }
    wm.paints = true;
    wm.source = {buffer_.get(), row_bytes, rows};
    return w;
  }

  static host::Rgb Colour(int32_t index) { return host::ColourCubeColour(index); }

  Widgit* content_ = nullptr;
  Ref<IntArray> buffer_;
};

TEST_F(Painting, TheBufferIsCopiedBottomUpWithWhiteAroundIt) {
  WindInfo* w = DocWindow(5, 8);  // 4 rows drawn (rows - 1), 8 pixels wide
  host::InvalidateRect(w->handle, nullptr, true);
  host::PumpPendingMessages();
  // Buffer row 0 is the bottom row of the picture.
  EXPECT_EQ(host::PixelAt(w->handle, {0, 3}), Colour(1));
  EXPECT_EQ(host::PixelAt(w->handle, {7, 0}), Colour(4));
  EXPECT_EQ(host::PixelAt(w->handle, {8, 0}), Colour(215));   // right of the picture
  EXPECT_EQ(host::PixelAt(w->handle, {0, 4}), Colour(215));   // below it
  EXPECT_EQ(host::PixelAt(w->handle, {39, 19}), Colour(215));
}

TEST_F(Painting, TheOffsetsScrollThePicture) {
  WindInfo* w = DocWindow(5, 8);
  wm.paint_top = 1;   // scrolled down one pixel: the picture moves up by one
  wm.paint_left = 2;  // two pixels cut off on the left
  host::InvalidateRect(w->handle, nullptr, true);
  host::PumpPendingMessages();
  EXPECT_EQ(host::PixelAt(w->handle, {0, 2}), Colour(1));  // the bottom row, one higher
  EXPECT_EQ(host::PixelAt(w->handle, {5, 0}), Colour(3));  // row 3 went out at the top
  EXPECT_EQ(host::PixelAt(w->handle, {6, 0}), Colour(215));  // 8 - 2 pixels wide
  EXPECT_EQ(host::PixelAt(w->handle, {0, 3}), Colour(215));
}

TEST_F(Painting, TheTrashIconGoesIntoTheBottomRightCorner) {
  WindInfo* w = DocWindow(5, 8);
  InitIconBuffers();
  for (IntArray* icon : {EmptyTrashIcon(), FullTrashIcon()}) {
    uint8_t colour = icon == EmptyTrashIcon() ? 5 : 30;
    for (int32_t i = 0; i < kIconSide * kIconSide; ++i) icon->Bytes()[kPixelOffset + i] = colour;
  }
  w->flags |= 0x40;
  host::InvalidateRect(w->handle, nullptr, true);
  host::PumpPendingMessages();
  // Client 40 x 20: the icon at x = 40 - 18, y = 20 - 17.
  EXPECT_EQ(host::PixelAt(w->handle, {22, 3}), Colour(5));
  EXPECT_EQ(host::PixelAt(w->handle, {21, 3}), Colour(215));
  w->flags |= 0x100000;
  host::InvalidateRect(w->handle, nullptr, true);
  host::PumpPendingMessages();
  EXPECT_EQ(host::PixelAt(w->handle, {22, 3}), Colour(30));
}

TEST_F(Painting, OtherWindowsAndUndrawnContentsGetTheDefaultPaint) {
  WindInfo* w = DocWindow(5, 8);
  wm.paints = false;
  host::InvalidateRect(w->handle, nullptr, true);
  host::PumpPendingMessages();
  EXPECT_EQ(host::PixelAt(w->handle, {0, 3}), host::BrushColour(host::Brush::kLightGrey));  // the class background
}

TEST_F(Painting, TheProgressBarFillsItsShareDarkAndTheRestLight) {
  WindInfo* w = FrameWindow(FourCC("Ow41"), FourCC("PrgB"), 120, 40);
  w->widget_counter = FourCC("PrgB");
  wm.bar_scale = 30;
  host::DrawItem item;
  item.dc = host::WindowContext(w->handle);
  item.item = {10, 10, 110, 20};
  EXPECT_EQ(Wind_WinProc(w->handle, host::WM_DRAWITEM, 0, reinterpret_cast<host::LParam>(&item)), 1);
  EXPECT_EQ(wm.calls, std::vector<std::string>{"ProgBarScale 100"});
  EXPECT_EQ(host::PixelAt(w->handle, {10, 15}), host::BrushColour(host::Brush::kBlack));  // the frame
  EXPECT_EQ(host::PixelAt(w->handle, {20, 15}), host::BrushColour(host::Brush::kDarkGrey));
  EXPECT_EQ(host::PixelAt(w->handle, {60, 15}), host::BrushColour(host::Brush::kLightGrey));
  w->widget_counter = FourCC("0000");  // not the progress dialog: the default
  EXPECT_EQ(Wind_WinProc(w->handle, host::WM_DRAWITEM, 0, reinterpret_cast<host::LParam>(&item)), 0);
}

}  // namespace
}  // namespace mox
