/*
 * Checks painting by reading pixels back from the windows' surfaces. The tests draw either
 * directly through a window's context or from a WM_PAINT handler that the pump calls, then compare
 * single pixels or a captured surface with colours worked out by hand. The larger part concerns an
 * 8-bit picture stored bottom row first: one helper builds it, one blits it and one predicts each
 * pixel, so the three must agree on which buffer row is shown where. The same picture is also
 * written to a PNG file and read back, and the colour cube behind its palette has a test of its
 * own.
 */
#include <unistd.h>

#include <cstring>
#include <optional>
#include <vector>

#include "host/display/colour_cube.h"
#include "host/display/inspect.h"
#include "host/display/paint.h"
#include "host/display/png_dump.h"
#include "tests/host/display_fixture.h"

namespace display_test {
namespace {

constexpr host::Rgb kWhite{255, 255, 255};
constexpr host::Rgb kBlack{0, 0, 0};
// The background of the "Grey" class. A pixel that still has this colour was erased but never
// drawn on.
constexpr host::Rgb kGrey{192, 192, 192};

// Adds a second window class to the fixture. Its procedure forwards to the fixture's own, so
// `handlers` and `seen` work for these windows too, and its grey background makes undrawn pixels
// differ from white and black ones.
class Paint : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ASSERT_TRUE(host::RegisterWindowClass(
        {"Grey", [this](host::WindowHandle h, uint32_t m, host::WParam p1, host::LParam p2) { return Proc(h, m, p1, p2); },
         host::Brush::kLightGrey}));
  }

  // A frameless visible window of the grey class.
  host::WindowHandle OpenGrey(host::Rect frame) {
    // Without a frame the client area is the whole window, so client points and window sizes can
    // be used as pixel positions with no offset.
    host::WindowParams params;
    params.class_name = "Grey";
    params.style = host::kStylePopup | host::kStyleVisible;
    params.x = frame.left;
    params.y = frame.top;
    params.width = host::RectWidth(frame);
    params.height = host::RectHeight(frame);
    return host::CreateWindow(params);
  }
};

TEST_F(Paint, AnInvalidatedVisibleWindowGetsOnePaint) {
  host::WindowHandle w = Open("w", {0, 0, 100, 100}, host::kStylePopup);  // hidden
  host::PumpPendingMessages();
  EXPECT_TRUE(Of(host::WM_PAINT).empty());
  host::Rect update;
  bool erase = false;
  // Showing the window marks its whole client area for painting, with an erase; while it was
  // hidden it got no WM_PAINT.
  host::ShowWindow(w, host::ShowMode::kShow);
  ASSERT_TRUE(host::GetUpdateRect(w, &update, &erase));
  EXPECT_EQ(update, (host::Rect{0, 0, 100, 100}));
  EXPECT_TRUE(erase);
  host::PumpPendingMessages();
  EXPECT_EQ(Of(host::WM_PAINT).size(), 1u);
  // The first paint has emptied the update area, so the two invalidations below start from
  // nothing.
  EXPECT_FALSE(host::GetUpdateRect(w, &update, &erase));

  std::vector<host::PaintRecord> paints;
  handlers[host::WM_PAINT] = [&](host::WindowHandle h, host::WParam, host::LParam) {
    paints.push_back(host::BeginPaint(h));
    host::FillRect(paints.back().dc, host::ClientRect(h), host::Brush::kBlack);  // clipped to the update
    host::EndPaint(h, paints.back());
    return host::MsgResult{0};
  };
  // The two rectangles do not touch, yet they are merged into one paint whose area is the box
  // around both: left and top from `a`, right and bottom from `b`, giving {5, 5, 30, 25}.
  host::Rect a{5, 5, 10, 10}, b{20, 20, 30, 25};
  host::InvalidateRect(w, &a, false);
  host::InvalidateRect(w, &b, false);
  host::PumpPendingMessages();
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].update, (host::Rect{5, 5, 30, 25}));
  // Both invalidations passed false, so no erase is asked for.
  EXPECT_FALSE(paints[0].erase);
  // The handler fills the whole client area, but only the update box turns black. Right and bottom
  // edges are exclusive: (29, 24) is the last point inside and (30, 25) the first one outside.
  EXPECT_EQ(host::PixelAt(w, {29, 24}), kBlack);
  EXPECT_EQ(host::PixelAt(w, {30, 25}), kWhite);
  EXPECT_EQ(host::PixelAt(w, {4, 4}), kWhite);
}

TEST_F(Paint, FillsFramesAndInversion) {
  host::WindowHandle w = OpenGrey({0, 0, 40, 30});
  host::PumpPendingMessages();
  host::DrawContext dc = host::WindowContext(w);
  // White covers x 0 to 19 and the class grey stays from 20 on, so the inverted strip in row 0
  // crosses both colours.
  host::FillRect(dc, {0, 0, 20, 30}, host::Brush::kWhite);
  host::FrameRect(dc, {2, 2, 12, 8}, host::Brush::kBlack);
  host::InvertRect(dc, {10, 0, 30, 1});
  // The frame is one pixel thick and lies inside its rectangle, at x 2 and 11 and y 2 and 7, so
  // (3, 3) and (12, 8) stay white. Inverting turns white into black and grey 192 into 255 - 192 =
  // 63.
  struct Case {
    host::Point at;
    host::Rgb colour;
  } cases[] = {{{2, 2}, kBlack},          {{11, 7}, kBlack},          {{3, 3}, kWhite},
               {{12, 8}, kWhite},         {{10, 0}, kBlack},          {{25, 0}, {63, 63, 63}},
               {{25, 1}, kGrey},          {{0, 29}, kWhite},          {{20, 29}, kGrey}};
  for (const Case& c : cases) {
    EXPECT_EQ(host::PixelAt(w, c.at), c.colour) << c.at.x << "," << c.at.y;
  }
  // The window is 40 wide, so x 40 is outside and gives no value instead of a colour.
  EXPECT_FALSE(host::PixelAt(w, {40, 0}).has_value());
}

TEST_F(Paint, ChildWindowsDrawIntoTheirTopLevelSurfaceClipped) {
  host::WindowHandle w = OpenGrey({0, 0, 60, 60});
  host::WindowHandle c = Open("c", {10, 10, 30, 30}, host::kStyleChild | host::kStyleVisible, w);
  host::PumpPendingMessages();
  host::DrawContext dc = host::WindowContext(c);
  // The fill is larger than the child on every side. Only the child's 20 by 20 area, parent points
  // 10 to 29, may change.
  host::FillRect(dc, {-5, -5, 40, 40}, host::Brush::kBlack);
  EXPECT_EQ(host::PixelAt(w, {10, 10}), kBlack);
  EXPECT_EQ(host::PixelAt(w, {29, 29}), kBlack);
  EXPECT_EQ(host::PixelAt(w, {30, 30}), kGrey);
  EXPECT_EQ(host::PixelAt(w, {9, 9}), kGrey);
  // Points are relative to the window asked about, so (0, 0) of the child is (10, 10) of its
  // parent.
  EXPECT_EQ(host::PixelAt(c, {0, 0}), kBlack);
  host::Surface part = host::CaptureSurface(c);
  EXPECT_EQ(part.width, 20);
  EXPECT_EQ(part.height, 20);
}

// An 8-bit picture of `rows` rows of `row_bytes` bytes, stored bottom-up as
// the program's pixel buffers are, painted the way the window procedure
// paints a document: bitmap height rows - 1, first scan `top`, bits from
// column `left`.
struct Picture {
  // The last row is stored but never shown, because painting uses a height of rows - 1: with 6
  // rows, buffer rows 0 to 4 appear.
  int32_t rows;
  int32_t row_bytes;
  std::vector<uint8_t> pixels;
  // Takes rows in buffer order, so row 0 is the bottom one. There is no range check; callers must
  // stay inside the picture.
  uint8_t At(int32_t row, int32_t column) const {
    return pixels[static_cast<std::size_t>(row * row_bytes + column)];
  }
};

Picture MakePicture() {
  Picture p{6, 8, {}};
  for (int32_t r = 0; r < p.rows; ++r) {
    // The remainder keeps every index inside the 216 palette entries, and neighbouring pixels
    // differ, so a blit that is off by a row or a column shows up.
    for (int32_t c = 0; c < p.row_bytes; ++c) p.pixels.push_back(static_cast<uint8_t>((r * 40 + c * 7 + 1) % 216));
  }
  // Four known values on the diagonal, which the PNG test looks up by position.
  p.pixels[0 * 8 + 0] = 0;
  p.pixels[1 * 8 + 1] = 35;
  p.pixels[2 * 8 + 2] = 215;
  p.pixels[3 * 8 + 3] = 250;  // past the palette: black
  return p;
}

int32_t PaintPicture(host::WindowHandle w, const Picture& p, int32_t top, int32_t left) {
  // Built once and kept, as it is the same for every paint.
  static const std::array<host::Rgb, host::kColourCubeSize> palette = host::ColourCubePalette();
  host::PaintRecord paint = host::BeginPaint(w);
  int32_t h = p.rows - 1;
  host::IndexedBlit b;
  // Skipping `left` columns takes three changes together: a narrower width, a later start in the
  // buffer and a smaller byte count. bitmap_width stays at the full row, because it sets the
  // distance from one row to the next. With left 3 the width is 5, while rows remain 8 bytes
  // apart.
  b.width = p.row_bytes - left;
  b.height = h;
  // The start scan leaves out that many rows at the bottom of the picture. All 5 lines are still
  // requested, and the blit returns how many it really drew.
  b.start_scan = top;
  b.scan_lines = h;
  b.bits = p.pixels.data() + left;
  b.bits_size = p.pixels.size() - static_cast<std::size_t>(left);
  b.bitmap_width = p.row_bytes;
  b.bitmap_height = h;
  b.palette = palette.data();
  b.palette_size = host::kColourCubeSize;
  int32_t copied = host::BlitIndexed(paint.dc, b);
  host::EndPaint(w, paint);
  return copied;
}

host::Rgb Expected(const Picture& p, int32_t top, int32_t left, int32_t x, int32_t y) {
  int32_t h = p.rows - 1;
  // With top 2 and left 3 the picture covers x 0 to 4 and y 0 to 2. Point (0, 0) then shows buffer
  // row 5 - 1 - 2 - 0 = 2, column 3.
  if (x >= p.row_bytes - left || y > h - 1 - top) return kGrey;  // not painted: the erase colour
  return host::ColourCubeColour(p.At(h - 1 - top - y, left + x));
}

TEST_F(Paint, BlitsBottomUpRowsWithAStartScan) {
  Picture p = MakePicture();
  struct Case {
    int32_t top;
    int32_t left;
  } cases[] = {{0, 0}, {1, 0}, {2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "top " << c.top << " left " << c.left);
    // The window is larger than the 8 by 5 picture, so each case also checks that nothing is drawn
    // to the right of it or below it.
    host::WindowHandle w = OpenGrey({0, 0, 10, 7});
    int32_t copied = -1;
    handlers[host::WM_PAINT] = [&](host::WindowHandle h, host::WParam, host::LParam) {
      copied = PaintPicture(h, p, c.top, c.left);
      return host::MsgResult{0};
    };
    host::PumpPendingMessages();
    // Five rows less the start scan: 5, 4 and 3 for the three cases.
    EXPECT_EQ(copied, p.rows - 1 - c.top);
    host::Surface s = host::CaptureSurface(w);
    for (int32_t y = 0; y < s.height; ++y) {
      for (int32_t x = 0; x < s.width; ++x) EXPECT_EQ(s.At(x, y), Expected(p, c.top, c.left, x, y)) << x << "," << y;
    }
    host::DestroyWindow(w);
  }
}

// The PNG dump of a painted picture holds the colour cube entries at the
// points the bottom-up rule puts them.
TEST_F(Paint, PngDumpHoldsThePaintedPixels) {
  Picture p = MakePicture();
  host::WindowHandle w = OpenGrey({0, 0, 10, 7});
  handlers[host::WM_PAINT] = [&](host::WindowHandle h, host::WParam, host::LParam) {
    PaintPicture(h, p, 0, 0);
    return host::MsgResult{0};
  };
  host::PumpPendingMessages();
  char path[] = "/tmp/display_png_XXXXXX";
  // mkstemp fills in the name and creates the file. Only the name is needed, so the descriptor is
  // closed and the dump writes to that path.
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_TRUE(host::DumpWindowPng(w, path));
  std::optional<host::Surface> read = host::ReadPng(path);
  // Removed before the result is checked, so a failed read does not leave the file behind.
  unlink(path);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->width, 10);
  ASSERT_EQ(read->height, 7);
  const std::vector<host::Rgb>& pixels = read->pixels;
  auto at = [&](int32_t x, int32_t y) { return read->At(x, y); };
  // Buffer row 0 is the bottom row shown (y 4), row 1 above it, and so on.
  EXPECT_EQ(at(0, 4), host::ColourCubeColour(0));
  EXPECT_EQ(at(0, 4), kBlack);
  EXPECT_EQ(at(1, 3), host::ColourCubeColour(35));
  // Index 35 is 5 + 6 * 5, full red and full green without blue, hence yellow. It sits in buffer
  // row 1, shown at y 4 - 1 = 3.
  EXPECT_EQ(at(1, 3), (host::Rgb{255, 255, 0}));
  EXPECT_EQ(at(2, 2), host::ColourCubeColour(215));
  EXPECT_EQ(at(2, 2), kWhite);
  EXPECT_EQ(at(3, 1), kBlack);  // index 250
  EXPECT_EQ(at(0, 5), kGrey);   // below the picture
  EXPECT_EQ(at(8, 0), kGrey);   // right of it
  host::Surface s = host::CaptureSurface(w);
  // The file must match the whole surface, not just the points picked above.
  EXPECT_EQ(pixels, s.pixels);
  // A surface without pixels is refused and no file is created, which is why reading the same path
  // fails next.
  EXPECT_FALSE(host::WritePng(host::Surface{}, "/tmp/never_written.png"));
  EXPECT_FALSE(host::ReadPng("/tmp/never_written.png"));
  EXPECT_FALSE(host::ReadPng("/proc/self/status"));  // no PNG
}

// An index is red + 6 * green + 36 * blue, each a level from 0 to 5 that stands for 0, 76, 127,
// 178, 229 or 255. So 172 is 4 + 24 + 144, level 4 in all three, and 188 is levels 2, 1 and 5.
// Indices past 215 give black.
TEST(ColourCube, LevelsAndIndexOrder) {
  EXPECT_EQ(host::ColourCubeColour(0), kBlack);
  EXPECT_EQ(host::ColourCubeColour(215), kWhite);
  EXPECT_EQ(host::ColourCubeColour(1), (host::Rgb{76, 0, 0}));     // red first
  EXPECT_EQ(host::ColourCubeColour(6 * 3), (host::Rgb{0, 178, 0})); // then green
  EXPECT_EQ(host::ColourCubeColour(36 * 4), (host::Rgb{0, 0, 229}));
  EXPECT_EQ(host::ColourCubeColour(172), (host::Rgb{229, 229, 229}));  // the grey of tab marks
  EXPECT_EQ(host::ColourCubeColour(2 + 6 * 1 + 36 * 5), (host::Rgb{127, 76, 255}));
  EXPECT_EQ(host::ColourCubeColour(216), kBlack);
}

}  // namespace
}  // namespace display_test
