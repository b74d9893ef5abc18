#include "window/drawing/render_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "runtime/objects/int32.h"
#include "runtime/platform/icon_buffers.h"
#include "runtime/platform/pix_buf.h"
#include "tests/runtime/log_recorder.h"
#include "window/drawing/colour_fix.h"
#include "window/drawing/pixel_fill.h"
#include "window/drawing/scroll_ranges.h"
#include "window/windows/stack_rect.h"

namespace mox {
namespace {

constexpr uint8_t kUntouched = 99;

// A pixel buffer of w x h pixels and `spare` bytes after them, every byte
// kUntouched, selected as the current buffer with `visible` bytes (0: all
// of them); the previous selection comes back at the end.
class PixelBuffer {
 public:
  PixelBuffer(int32_t w, int32_t h, int32_t spare = 8, int32_t visible = 0)
      : w_(w), h_(h), bytes_(kPixelOffset + w * h + spare) {
    buffer_ = static_cast<IntArray*>(NewObj((bytes_ + 3) / 4, kKindWords, 0));
    for (int32_t i = 0; i < buffer_->Size() * 4; ++i) buffer_->Bytes()[i] = kUntouched;
    previous_ = SwapPixBuf(buffer_, visible, h << 16 | w, &shape_);
  }
  ~PixelBuffer() {
    SwapPixBuf(previous_, 0, shape_, nullptr);
    ReleaseObj(buffer_, 0);
  }
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;

  uint8_t* pixels() { return buffer_->Bytes() + kPixelOffset; }
  uint8_t at(int32_t i) { return pixels()[i]; }
  IntArray* get() { return buffer_; }
  // The pixel indices (spare bytes included) that are no longer kUntouched.
  std::set<int32_t> Touched() {
    std::set<int32_t> out;
    for (int32_t i = 0; i < buffer_->Size() * 4 - kPixelOffset; ++i) {
      if (pixels()[i] != kUntouched) out.insert(i);
    }
    return out;
  }

 private:
  int32_t w_, h_, bytes_;
  IntArray* buffer_ = nullptr;
  IntArray* previous_ = nullptr;
  int32_t shape_ = 0;
};

// The drawing state is one set for the program: each test puts it back.
class RenderStateTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = Render(); }
  void TearDown() override { Render() = saved_; }
  RenderState saved_;
};

struct ClearCase {
  const char* name;
  int32_t x;
  int32_t n;
  std::vector<int32_t> first;  // the first pixels after the clear
  int32_t words;               // how many words were written
};

TEST(ClearPixBuf, ColourWordsAndCounts) {
  const std::vector<ClearCase> cases = {
      {"zero is white", 0, 1000, {215, 215, 215, 215}, 6},
      {"a byte is one colour", 0x12, 1000, {18, 18, 18, 18}, 6},
      {"a word is a pattern in memory order", 0x01020304, 1000, {4, 3, 2, 1, 4, 3, 2, 1}, 6},
      {"fewer than four bytes write nothing", 0x12, 3, {}, 0},
      {"a part of a word is not written", 0x12, 7, {18, 18, 18, 18}, 1},
      {"the count is the bytes asked for", 0, 8, {215, 215, 215, 215, 215}, 2},
  };
  for (const ClearCase& c : cases) {
    PixelBuffer b(8, 2);  // 16 pixels and 8 spare bytes: 24 bytes after the reserved words
    ClearPixBuf(c.x, c.n);
    std::set<int32_t> expected;
    for (int32_t i = 0; i < c.words * 4; ++i) expected.insert(i);
    EXPECT_EQ(b.Touched(), expected) << c.name;
    for (size_t i = 0; i < c.first.size() && i < static_cast<size_t>(c.words) * 4; ++i) {
      EXPECT_EQ(b.at(static_cast<int32_t>(i)), c.first[i]) << c.name << " pixel " << i;
    }
    EXPECT_EQ(b.get()->Bytes()[kPixelOffset - 1], kUntouched) << c.name << ": the reserved words stay";
  }
}

TEST(ClearPixBuf, StopsAtTheSelectedSizeAndNeedsABuffer) {
  {
    PixelBuffer b(8, 2, 8, kPixelOffset + 10);  // only 10 pixel bytes selected: two words
    ClearPixBuf(0x12, 1000);
    EXPECT_EQ(b.Touched(), (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  }
  IntArray* previous = SwapPixBuf(nullptr, 0, 0, nullptr);
  ClearPixBuf(0, 1000);  // no buffer: nothing, no crash
  SwapPixBuf(previous, 0, 0, nullptr);
}

struct LineCase {
  const char* name;
  int32_t va, ha, vb, hb, colour;
  std::set<int32_t> drawn;  // pixel indices on an 8 x 4 buffer
};

TEST(MyDrawLine, OnePixelPerStepEndPointExcluded) {
  const std::vector<LineCase> cases = {
      {"a zero-length line", 1, 1, 1, 1, 7, {}},
      {"a short horizontal line", 0, 0, 0, 3, 7, {0, 1, 2}},
      {"backwards", 0, 3, 0, 0, 7, {3, 2, 1}},
      {"a horizontal line is clamped to the row", 2, -10, 2, 18, 7, {16, 17, 18, 19, 20, 21, 22, 23}},
      {"vertical", 0, 5, 3, 5, 7, {5, 13, 21}},
      // The error term starts at half the major delta: a minor delta above
      // half of it takes its minor step on the first pixel already.
      {"a diagonal", 0, 0, 3, 3, 7, {8, 17, 26}},
      {"a slope of one half", 0, 0, 2, 4, 7, {0, 9, 10, 19}},
      // Stepping on the linear index: past the right edge the line goes on
      // in the next row.
      {"leaving at the right edge", 0, 6, 2, 10, 7, {6, 15, 16, 25}},
      {"pixels before the buffer are skipped", -1, 2, 1, 6, 7, {3, 4, 13}},
      {"pixels past the buffer are skipped", 3, 4, 5, 4, 7, {28}},
      {"both columns past the last", 0, 8, 2, 9, 7, {}},
      {"both rows negative", -3, 0, -1, 5, 7, {}},
      {"both columns negative", 0, -3, 3, -1, 7, {}},
      {"a colour above 215", 0, 0, 0, 3, 216, {}},
  };
  for (const LineCase& c : cases) {
    PixelBuffer b(8, 4, 8, kPixelOffset + 32);  // the spare bytes lie outside the selection
    myDrawLine(c.va, c.ha, c.vb, c.hb, c.colour);
    EXPECT_EQ(b.Touched(), c.drawn) << c.name;
    for (int32_t i : c.drawn) EXPECT_EQ(b.at(i), c.colour) << c.name << " pixel " << i;
  }
  IntArray* previous = SwapPixBuf(nullptr, 0, 0, nullptr);
  myDrawLine(0, 0, 0, 3, 7);  // no buffer: nothing
  SwapPixBuf(previous, 0, 0, nullptr);
}

TEST(FillPixRect, InvertingTwiceGivesBlackThenWhiteAgain) {
  PixelBuffer b(4, 4);
  ClearPixBuf(0, 1000);
  FillPixRect(1, 1, 3, 3, kInvertColour);
  EXPECT_EQ(b.at(1 * 4 + 1), 0);
  EXPECT_EQ(b.at(0), 215);
  FillPixRect(1, 1, 3, 3, kInvertColour);
  EXPECT_EQ(b.at(1 * 4 + 1), 215);
  FillPixRect(2, 2, 2, 4, 7);  // empty: nothing
  EXPECT_EQ(b.at(2 * 4 + 2), 215);
}

TEST(SectRect, IntersectionsAndEmptyResults) {
  using Quad = std::vector<int32_t>;  // top, left, bottom, right
  struct Case {
    const char* name;
    Quad a, b;
    int32_t result;
    Quad out;
  };
  const std::vector<Case> cases = {
      {"overlapping", {0, 0, 10, 10}, {5, 5, 20, 20}, 1, {5, 5, 10, 10}},
      {"nested", {0, 0, 10, 10}, {2, 3, 4, 5}, 1, {2, 3, 4, 5}},
      {"touching below", {0, 0, 10, 10}, {10, 0, 20, 10}, 0, {0, 0, 0, 0}},
      {"touching at the side", {0, 0, 10, 10}, {0, 10, 10, 20}, 0, {0, 0, 0, 0}},
      {"apart", {0, 0, 10, 10}, {30, 30, 40, 40}, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    StackRect a(c.a[0], c.a[1], c.a[2], c.a[3]), b(c.b[0], c.b[1], c.b[2], c.b[3]), out(7, 7, 7, 7);
    EXPECT_EQ(SectRect(Ref<RectAngle>::Adopt(&a), Ref<RectAngle>::Adopt(&b), Ref<RectAngle>::Adopt(&out)), c.result)
        << c.name;
    EXPECT_EQ(Quad({out.top, out.left, out.bottom, out.right}), c.out) << c.name;
  }
  StackRect a(0, 0, 10, 10), out(7, 7, 7, 7);
  EXPECT_EQ(SectRect(Ref<RectAngle>::Adopt(&a), nullptr, Ref<RectAngle>::Adopt(&out)), 0);
  EXPECT_EQ(std::vector<int32_t>({out.top, out.left, out.bottom, out.right}), std::vector<int32_t>({0, 0, 0, 0}));
  EXPECT_EQ(SectRect(nullptr, nullptr, nullptr), 0);
}

TEST(PagePair, VisibleUnitsAndPageSteps) {
  struct Case {
    const char* name;
    int32_t span, horizontal, no_bar, unit;
    int32_t visible, step;
  };
  const std::vector<Case> cases = {
      {"100 pixels, no other bar", 100, 0, 1, 16, 7, 6},
      {"100 pixels, room for the other bar", 100, 0, 0, 16, 6, 5},
      {"20 units of 16", 320, 0, 1, 16, 20, 18},
      {"20 units of 20", 400, 0, 1, 20, 20, 19},
      {"a unit of 0 is 16", 320, 0, 1, 0, 20, 18},
      {"fewer than 6 units", 50, 0, 1, 16, 4, 4},
      {"at least one unit", 0, 0, 1, 16, 1, 1},
      {"pixels as units", 100, 0, 1, 1, 100, 98},
      {"horizontal, units of 32", 640, 1, 1, 32, 20, 19},
      {"horizontal, room for the other bar", 100, 1, 0, 16, 6, 5},
  };
  for (const Case& c : cases) {
    Widgit content;
    content.top = 10;
    content.left = 20;
    content.bottom = 10 + (c.horizontal != 0 ? 5 : c.span);
    content.right = 20 + (c.horizontal != 0 ? c.span : 5);
    int32_t expected = c.visible << 16 | c.step;
    EXPECT_EQ(PagePair(&content, c.horizontal, c.no_bar, c.unit), expected) << c.name;
    EXPECT_EQ(PagePairOf(Ref<Widgit>::Retain(&content), c.horizontal, c.no_bar, c.unit), expected) << c.name;
  }
}

TEST_F(RenderStateTest, PenColoursKeepBytesAboveTheCubeAndPenPosPacks) {
  Render().PenColours = 0x12340000;
  SetPenState(0, 3, 4, 10, 20);
  EXPECT_EQ(Render().PenColours, 0x0403);  // the saved pair is gone
  EXPECT_EQ(PenPos(), 10 << 16 | 20);
  SetPenState(0, 216, static_cast<int32_t>(0x80000007u), -1, -1);  // 216 kept out; bit 31 ignored
  EXPECT_EQ(Render().PenColours, 0x0703);
  EXPECT_EQ(PenPos(), 10 << 16 | 20);
  SetPenState(0, -1, 215, 0, -2);
  EXPECT_EQ(Render().PenColours, 0xD703);
  EXPECT_EQ(Render().PenV, 0);
  Render().PenH = -2;
  EXPECT_EQ(PenPos(), 0xFFFE);  // the column keeps its low half only
}

// BackColoFix on a buffer of 2 rows of 4 pixels and 4 spare bytes. The
// widget's colour word gives the background 10, the highlight 20, and the
// two further background colours 30 and 40; 5 is drawing.
TEST(BackColoFix, RecoloursBackgroundBytesByMode) {
  struct Case {
    const char* name;
    int32_t b, c, d, mode, h;
    std::vector<uint8_t> expected;  // the 8 pixels, then the 4 spare bytes
  };
  const std::vector<uint8_t> start = {30, 5, 40, 20, 10, 30, 5, 40, 30, 40, 5, 30};
  const std::vector<Case> cases = {
      // Mode 0: every background byte becomes 10, drawing stays.
      {"mode 0", -9, -9, 0, 0, 0, {10, 5, 10, 10, 10, 10, 5, 10, 10, 10, 5, 10}},
      // Mode 2: the highlight everywhere until the row counter passes b.
      // The spare bytes come first (columns 4 down to 1, row 1 kept);
      // row 1 ends at pixel 4: J becomes 0 = b, so row 0 is plain.
      {"mode 2 stops at row b", 0, -9, 0, 2, 0, {10, 5, 10, 10, 20, 20, 5, 20, 20, 20, 5, 20}},
      // Mode 1: the highlight for columns d..h (I - 1 from 3 down to 0).
      {"mode 1 columns 1 to 2", -9, -9, 1, 1, 2, {10, 5, 20, 10, 10, 20, 5, 10, 10, 20, 5, 10}},
      // Mode 4: the highlight for columns up to h.
      {"mode 4 columns up to 1", -9, -9, 0, 4, 1, {20, 5, 10, 10, 20, 20, 5, 10, 20, 20, 5, 10}},
      // Mode 2 meeting row c = l + J at the end of row 1: the mode goes up
      // by 8 and back by 2, and the columns widen to 4095: row 0 is
      // highlighted whole.
      {"mode 2 meets row c", -9, 0, 0, 2, 0, {20, 5, 20, 20, 20, 20, 5, 20, 20, 20, 5, 20}},
  };
  for (const Case& c : cases) {
    IntArray* buffer = static_cast<IntArray*>(NewObj((kPixelOffset + 12) / 4, kKindWords, 0));
    for (size_t i = 0; i < start.size(); ++i) buffer->Bytes()[kPixelOffset + i] = start[i];
    for (int32_t i = 0; i < kPixelOffset; ++i) buffer->Bytes()[i] = 30;  // reserved words: never recoloured
    Widgit widget;
    widget.colour_word = 40 << 24 | 30 << 16 | 20 << 8 | 10;
    BackColoFix(0, c.b, c.c, c.d, 2, 0, 0, c.mode, c.h, 0, 4, &widget, buffer);
    std::vector<uint8_t> got(buffer->Bytes() + kPixelOffset, buffer->Bytes() + kPixelOffset + 12);
    EXPECT_EQ(got, c.expected) << c.name;
    for (int32_t i = 0; i < kPixelOffset; ++i) ASSERT_EQ(buffer->Bytes()[i], 30) << c.name;
    ReleaseObj(buffer, 0);
  }
}

TEST(BackColoFix, LogsItsArgumentsAndWhatItRecolours) {
  IntArray* buffer = static_cast<IntArray*>(NewObj((kPixelOffset + 8) / 4, kKindWords, 0));
  Widgit widget;
  widget.kind = FourCC("Labl");
  testing::LogRecorder log;
  widget.colour_word = 40 << 24 | 30 << 16 | 20 << 8 | 10;
  BackColoFix(1, 2, 3, 4, 2, 6, 7, 0, 9, 10, 4, &widget, buffer);
  widget.colour_word = 0;  // nothing to recolour: the first line only
  BackColoFix(1, 2, 3, 4, 2, 6, 7, 0, 9, 10, 4, &widget, buffer);
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0].rfind("% BakColFx Labl/", 0), 0u) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find(" 1 2 3 4 2 6 7 0"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(log.lines()[1].rfind("  =+= 9 10 4 ", 0), 0u) << log.lines()[1];
  EXPECT_EQ(log.lines()[2].rfind("% BakColFx Labl/", 0), 0u) << log.lines()[2];
  ReleaseObj(buffer, 0);
}

TEST(BackColoFix, AColourWordWithAZeroByteChangesNothing) {
  const std::vector<uint8_t> start = {10, 20, 30, 40, 10, 20, 30, 40};
  for (uint32_t word : {0x001E140Au, 0x2800140Au, 0x281E000Au, 0x281E1400u}) {
    IntArray* buffer = static_cast<IntArray*>(NewObj((kPixelOffset + 8) / 4, kKindWords, 0));
    for (int32_t i = 0; i < 8; ++i) buffer->Bytes()[kPixelOffset + i] = start[static_cast<size_t>(i)];
    Widgit widget;
    widget.colour_word = static_cast<int32_t>(word);
    BackColoFix(0, 0, 0, 0, 2, 0, 0, 2, 0, 0, 4, &widget, buffer);
    for (int32_t i = 0; i < 8; ++i) {
      EXPECT_EQ(buffer->Bytes()[kPixelOffset + i], start[static_cast<size_t>(i)]) << std::hex << word;
    }
    ReleaseObj(buffer, 0);
  }
  Widgit widget;
  widget.colour_word = 40 << 24 | 30 << 16 | 20 << 8 | 10;
  BackColoFix(0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 4, &widget, nullptr);  // no buffer: nothing
}

}  // namespace
}  // namespace mox
