#include "window/drawing/scroll_ranges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/display/display_types.h"
#include "host/display/display_windows.h"
#include "runtime/platform/window_props.h"
#include "tests/runtime/log_recorder.h"
#include "widgets_fixture.h"
#include "window/widgets/widget_classes.h"
#include "window/widgets/widgets.h"
#include "window/windows/framework_classes.h"
#include "window/windows/stack_rect.h"

namespace mox {
namespace {

using testing::S;

// Keeps every operation 3 it gets: direction and the old-value word.
class ScrollOps : public WindowOps {
 public:
  void SecondOp(int32_t op, WindInfo*, ObjectHeader* x, int32_t y, int32_t* out) override {
    calls.push_back({op, x, y, out != nullptr ? *out : -1});
  }
  struct Call {
    int32_t op;
    ObjectHeader* x;
    int32_t direction;
    int32_t word;
  };
  std::vector<Call> calls;
};

struct BarState {
  int32_t value, minimum, maximum, page;
};

// A document window 300 wide and 200 high with both native bars shown, an
// image or big-text content covering it, and its vertical and horizontal bar
// widgets (shown, as the native bars are).
class ScrollRanges : public testing::WidgetsTest {
 protected:
  void Open(int32_t kind) {
    StackRect bounds(100, 100, 300, 400);
    window_ = OpenWinWin(&bounds, S("doc"), static_cast<int32_t>(host::kStyleVScroll | host::kStyleHScroll),
                         FourCC("Wind"), FourCC("Ow40"))
                  .get();
    ASSERT_NE(window_, nullptr);
    window_->callback = &ops_;
    // The content as document windows make it: the window's first widget,
    // covering the client area.
    content_ = kind == FourCC("TxtD") ? static_cast<Widgit*>(NewClassObj<BigTextEd>()) : NewClassObj<ShoImage>();
    content_->kind = kind;
    content_->window = window_;
    content_->bottom = 200;
    content_->right = 300;
    window_->first_child = content_;
    // Bars as document windows link them: the vertical one first.
    horizontal_ = MakeBar(FourCC("ScrH"), {184, 0, 200, 284});
    vertical_ = MakeBar(FourCC("ScrV"), {0, 284, 200, 300});
    vertical_->next_sibling = horizontal_;
    content_->first_child = vertical_;
    vertical_->flags = 0x70009;
    horizontal_->flags = 0xD0009;
    doc()->line_height = 16;
  }
  void TearDown() override {
    if (window_ != nullptr) window_->callback = nullptr;
    WidgetsTest::TearDown();
  }
  Dial* MakeBar(int32_t kind, std::vector<int32_t> bounds) {
    Dial* bar = NewClassObj<Dial>();
    bar->kind = kind;
    bar->parent = content_;
    bar->window = window_;
    bar->top = bounds[0];
    bar->left = bounds[1];
    bar->bottom = bounds[2];
    bar->right = bounds[3];
    return bar;
  }
  FormDoc* doc() { return static_cast<FormDoc*>(content_); }
  static void Set(Dial* bar, const BarState& s) {
    bar->position = s.value;
    bar->minimum = s.minimum;
    bar->maximum = s.maximum;
    bar->page_step = s.page;
  }
  static std::vector<int32_t> Numbers(const Dial* bar) {
    return {bar->position, bar->minimum, bar->maximum, bar->page_step};
  }
  host::Rect Client() { return host::ClientRect(window_->handle); }
  host::Rect Outer() { return host::WindowRect(window_->handle); }

  ScrollOps ops_;
  WindInfo* window_ = nullptr;
  Widgit* content_ = nullptr;
  Dial* vertical_ = nullptr;
  Dial* horizontal_ = nullptr;
};

// With 16-pixel lines, a client 200 high and room for the horizontal bar the
// page is 11 lines ((200 + 15 - 16) >> 4 = 12, less one); 300 wide gives 18
// visible columns of 16 and a page of 16.
TEST_F(ScrollRanges, AnImageValueBeyondTheNewMaximumMovesToItAndTheCallBackHears) {
  Open(FourCC("Imag"));
  auto* image = static_cast<ShoImage*>(content_);
  image->h_step = 16;
  image->drawn_height = 640;  // 40 lines: the maximum becomes 40 - 11 = 29
  image->drawn_width = 288;   // 18 columns: all visible
  Set(vertical_, {35, 0, 50, 11});
  Set(horizontal_, {0, 0, 0, 16});
  AdjImgScro(S("test"), content_, window_);
  EXPECT_EQ(Numbers(vertical_), (std::vector<int32_t>{29, 0, 29, 11}));
  EXPECT_EQ(Numbers(horizontal_), (std::vector<int32_t>{0, 0, 0, 16}));  // unchanged: not pushed, not told
  ASSERT_EQ(ops_.calls.size(), 1u);
  EXPECT_EQ(ops_.calls[0].op, 3);
  EXPECT_EQ(ops_.calls[0].x, content_);
  EXPECT_EQ(ops_.calls[0].direction, 0);
  EXPECT_EQ(ops_.calls[0].word, 35 << 16 | 50);
  int32_t min = 0, max = 0;
  ASSERT_TRUE(host::GetScrollRange(window_->handle, host::kVerticalBar, &min, &max));
  EXPECT_EQ(max, 29);
  EXPECT_EQ(host::ScrollPosition(window_->handle, host::kVerticalBar), 29);
  // Again: nothing changed, nothing is pushed or told; the forcing flag
  // pushes and tells once, with 0 for an unchanged maximum, and is cleared.
  AdjImgScro(S("test"), content_, window_);
  EXPECT_EQ(ops_.calls.size(), 1u);
  vertical_->flags |= kBarForceUpdate;
  AdjImgScro(S("test"), content_, window_);
  ASSERT_EQ(ops_.calls.size(), 2u);
  EXPECT_EQ(ops_.calls[1].word, 0);
  EXPECT_EQ(vertical_->flags & kBarForceUpdate, 0);
}

TEST_F(ScrollRanges, TheHorizontalBarFollowsTheContentByItsRules) {
  struct Case {
    const char* name;
    int32_t drawn_width;
    int32_t origin;
    BarState before;
    std::vector<int32_t> after;  // value, minimum, maximum, page
    int32_t word;                // what the call-back hears; -1 nothing
  };
  const std::vector<Case> cases = {
      {"at its old maximum it follows a growing content", 38 * 16, 0, {10, 0, 10, 16}, {20, 0, 20, 16}, 10 << 16 | 10},
      {"below its old maximum it stays", 38 * 16, 0, {5, 0, 10, 16}, {5, 0, 20, 16}, 5 << 16 | 10},
      {"a shrinking content pulls it back", 20 * 16, 0, {9, 0, 10, 16}, {2, 0, 2, 16}, 9 << 16 | 10},
      {"a positive minimum becomes 0", 38 * 16, 0, {10, 4, 24, 16}, {10, 0, 20, 16}, 10 << 16 | 24},
      {"a negative minimum stays when the range is wide", 48 * 16, 0, {0, -3, 27, 16}, {0, -3, 27, 16}, -1},
      {"a negative minimum is raised when the range is short", 20 * 16, 0, {0, -3, 10, 16}, {0, 0, 2, 16},
       0 << 16 | 10},
      {"the image origin gives the columns", 16, static_cast<int32_t>(0x80000020u), {0, 0, 0, 16}, {0, 0, 14, 16},
       0 << 16 | 0},
  };
  for (const Case& c : cases) {
    Open(FourCC("Imag"));
    auto* image = static_cast<ShoImage*>(content_);
    image->h_step = 16;
    image->drawn_height = 16 * 11;  // fits: the vertical bar keeps its numbers
    image->drawn_width = c.drawn_width;
    image->image_origin = c.origin;
    Set(vertical_, {0, 0, 0, 11});
    Set(horizontal_, c.before);
    AdjImgScro(S("test"), content_, window_);
    EXPECT_EQ(Numbers(horizontal_), c.after) << c.name;
    std::vector<int32_t> heard;
    for (const ScrollOps::Call& call : ops_.calls) {
      if (call.direction == 1) heard.push_back(call.word);
    }
    EXPECT_EQ(heard, c.word == -1 ? std::vector<int32_t>{} : std::vector<int32_t>{c.word}) << c.name;
    EXPECT_EQ(Numbers(vertical_), (std::vector<int32_t>{0, 0, 0, 11})) << c.name;
    window_->callback = nullptr;
    ops_.calls.clear();
  }
}

TEST_F(ScrollRanges, ABigTextWithANegativeFlagWordIsOnlyLogged) {
  Open(FourCC("TxtD"));
  content_->flags |= static_cast<int32_t>(0x80000000u);
  Set(vertical_, {35, 0, 50, 11});
  testing::LogRecorder log;
  AdjImgScro(S("neg"), content_, window_);
  EXPECT_EQ(Numbers(vertical_), (std::vector<int32_t>{35, 0, 50, 11}));
  EXPECT_TRUE(ops_.calls.empty());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("% AjImSc neg TxtD/", 0), 0u) << log.lines()[0];
}

TEST_F(ScrollRanges, ABigTextCountsLinesAndTellsTheCallBack) {
  Open(FourCC("TxtD"));
  auto* text = static_cast<BigTextEd*>(content_);
  text->lines = static_cast<RefArray*>(NewObj(30, kKindStrArray, 0));  // 30 lines
  Set(vertical_, {0, 0, 0, 0});
  Set(horizontal_, {0, 0, 0, 0});
  testing::LogRecorder log;
  AdjImgScro(S("txt"), content_, window_);
  // 30 lines less a page of 11 (room left for the horizontal bar).
  EXPECT_EQ(Numbers(vertical_), (std::vector<int32_t>{0, 0, 19, 11}));
  // Columns of 32 and no total: the page of (300 + 31 - 16) / 32 = 9 columns is 8.
  EXPECT_EQ(Numbers(horizontal_), (std::vector<int32_t>{0, 0, 0, 8}));
  ASSERT_EQ(ops_.calls.size(), 1u);  // a big text hears of its vertical bar only
  EXPECT_EQ(ops_.calls[0].direction, 0);
  EXPECT_EQ(ops_.calls[0].word, 0 << 16 | 0);
  std::vector<std::string> ours;  // (hiding the empty horizontal bar logs the resize too)
  for (const std::string& line : log.lines()) {
    if (line.find(" AjImSc ") == 1) ours.push_back(line);
  }
  ASSERT_EQ(ours.size(), 2u);
  EXPECT_EQ(ours[0].rfind("% AjImSc txt TxtD/", 0), 0u) << ours[0];
  EXPECT_EQ(ours[1].rfind("+ AjImSc txt TxtD/", 0), 0u) << ours[1];
}

TEST_F(ScrollRanges, OtherContentsAndContentsWithoutBarsAreLeftAlone) {
  Open(FourCC("Imag"));
  static_cast<ShoImage*>(content_)->drawn_height = 640;
  Set(vertical_, {35, 0, 50, 11});
  content_->first_child = nullptr;  // no bars
  AdjImgScro(S("none"), content_, window_);
  content_->first_child = vertical_;
  Ref<Widgit> button = InitWidgit(window_, FourCC("Brdr"), nullptr, nullptr, nullptr);
  AdjImgScro(S("none"), button.get(), window_);
  AdjImgScro(S("none"), nullptr, window_);
  EXPECT_EQ(Numbers(vertical_), (std::vector<int32_t>{35, 0, 50, 11}));
  EXPECT_TRUE(ops_.calls.empty());
}

// Showing a bar takes 16 pixels of the window; the window grows by them so
// the client keeps its size, and shrinks again when the bar goes.
TEST_F(ScrollRanges, ShowingAndHidingABarKeepsTheClientSize) {
  Open(FourCC("Imag"));
  auto* image = static_cast<ShoImage*>(content_);
  image->h_step = 16;
  image->drawn_height = 16 * 11;
  image->drawn_width = 16 * 18;  // fits: the horizontal bar goes
  Set(vertical_, {0, 0, 0, 11});
  Set(horizontal_, {0, 0, 5, 16});
  host::Rect client = Client(), outer = Outer();
  AdjImgScro(S("hide"), content_, window_);
  EXPECT_FALSE(host::ScrollBarShown(window_->handle, host::kHorizontalBar));
  EXPECT_EQ(horizontal_->flags & kWgtVisible, 0);
  EXPECT_EQ(Client(), client);
  EXPECT_EQ(Outer().bottom - Outer().top, outer.bottom - outer.top - 16);
  EXPECT_EQ(Outer().right - Outer().left, outer.right - outer.left);
  image->drawn_width = 16 * 30;  // wider: the bar comes back
  AdjImgScro(S("show"), content_, window_);
  EXPECT_TRUE(host::ScrollBarShown(window_->handle, host::kHorizontalBar));
  EXPECT_EQ(horizontal_->flags & kWgtVisible, kWgtVisible);
  EXPECT_EQ(Client(), client);
  EXPECT_EQ(Outer(), outer);
}

// A resize of the window reaches the content (its bottom follows the
// window's) and then its bars: 100 pixels high leave a page of 5 lines.
TEST_F(ScrollRanges, AResizedImageWindowGetsItsRangesAnew) {
  Open(FourCC("Imag"));
  window_->flags |= 0x50000;
  content_->flags = 0x50009;
  auto* image = static_cast<ShoImage*>(content_);
  image->h_step = 16;
  image->drawn_height = 640;
  image->drawn_width = 16 * 30;
  Set(vertical_, {0, 0, 29, 11});
  Set(horizontal_, {0, 0, 12, 16});
  Win_Set(window_, 100 << 16 | 300, kPropSize);
  EXPECT_EQ(content_->bottom, 100);
  EXPECT_EQ(Numbers(vertical_), (std::vector<int32_t>{0, 0, 35, 5}));
  EXPECT_EQ(Numbers(horizontal_), (std::vector<int32_t>{0, 0, 12, 16}));
  ASSERT_FALSE(ops_.calls.empty());
  EXPECT_EQ(ops_.calls.back().word, 0 << 16 | 29);
}

TEST_F(ScrollRanges, AShownVerticalBarWithAnEmptyRangeStaysShownUnlessTheModeIsNegative) {
  Open(FourCC("Imag"));
  Set(vertical_, {0, 0, 0, 11});
  static_cast<ShoImage*>(content_)->h_step = 16;
  Set(horizontal_, {0, 0, 0, 16});  // as the empty content has it: the resizes leave it alone
  host::Rect client = Client(), outer = Outer();
  UpWinScroBar(vertical_, 0, 0);
  EXPECT_TRUE(host::ScrollBarShown(window_->handle, host::kVerticalBar));
  int32_t min = -1, max = -1;
  ASSERT_TRUE(host::GetScrollRange(window_->handle, host::kVerticalBar, &min, &max));
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 1);
  EXPECT_EQ(vertical_->maximum, 0);  // only the native bar gets the unit of range
  UpWinScroBar(vertical_, 0, -1);
  EXPECT_FALSE(host::ScrollBarShown(window_->handle, host::kVerticalBar));
  EXPECT_EQ(vertical_->flags & kWgtVisible, 0);
  EXPECT_EQ(Client(), client);
  EXPECT_EQ(Outer().right - Outer().left, outer.right - outer.left - 16);
  EXPECT_EQ(Outer().bottom - Outer().top, outer.bottom - outer.top);
}

}  // namespace
}  // namespace mox
