/*
 * Checks which way DrawMyWindow takes for a window and that the window gets invalidated whichever
 * way it is. The answer depends on the window's first widget, the hold bit and whether the caller
 * is the main process. RecordingOps stands in as the window's call-back, so a request to draw
 * shows up as an entry in its calls. The fixture makes this thread the main process and starts
 * from a window that is already painted.
 */
#include "window/windows/redraw.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/display/paint.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/process_list.h"
#include "runtime/text/ref_odds.h"
#include "window/windows/framework_classes.h"
#include "window/widgets/widget_classes.h"
#include "window_fixture.h"

namespace mox {
namespace {

// A call-back object that records what it is asked.
class RecordingOps : public WindowOps {
 public:
  void SecondOp(int32_t op, WindInfo* window, ObjectHeader* x, int32_t y, int32_t*) override {
    calls.push_back({op, window, x, y});
  }
  struct Call {
    int32_t op;
    WindInfo* window;
    ObjectHeader* x;
    int32_t y;
  };
  std::vector<Call> calls;
};

class Redraw : public testing::WindowSystemTest {
 protected:
  void SetUp() override {
    testing::WindowSystemTest::SetUp();
    SetMainProcess(testing::BindSystemProcess());  // this thread draws as the main process
    window_ = FrameWindow(FourCC("Ow50"), FourCC("w050"), 300, 200, true);
    // Without this the window's first paint would still be pending, and Invalidated would answer
    // true before any test had drawn.
    host::PumpPendingMessages();  // its first paint
    window_->callback = &ops_;
  }
  void TearDown() override {
    if (content_ != nullptr) delete_content_(content_);
    // ops_ is a member of this fixture, so the window must not keep pointing to it when the
    // fixture goes away.
    window_->callback = nullptr;
    SetMainProcess(nullptr);
    testing::WindowSystemTest::TearDown();
  }
  // A content of the kind as the window's first widget (a FormDoc for 'DocX').
  Widgit* Content(int32_t flags, bool form = false) {
    content_ = form ? NewClassObj<FormDoc>() : NewClassObj<Widgit>();
    // content_ is kept as a plain Widgit pointer, so the deleter for the real type is remembered
    // beside it. There is room for one content per test; a second call would lose the first.
    delete_content_ = form ? &TypedDeleter<FormDoc> : &TypedDeleter<Widgit>;
    content_->kind = FourCC("DocX");
    content_->flags = flags;
    content_->window = window_;
    window_->first_child = content_;
    return content_;
  }
  // Asking also resets: the pump paints the window, so each true answer belongs to the draws since
  // the previous call.
  bool Invalidated() {
    host::Rect r;
    bool erase = false;
    bool any = host::GetUpdateRect(window_->handle, &r, &erase);
    host::PumpPendingMessages();  // paints it: clean for the next look
    return any;
  }

  WindInfo* window_ = nullptr;
  Widgit* content_ = nullptr;
  void (*delete_content_)(ObjectHeader*) = nullptr;
  RecordingOps ops_;
};

TEST_F(Redraw, EachCaseAnswersItsCodeAndAlwaysInvalidates) {
  EXPECT_FALSE(Invalidated());
  EXPECT_EQ(DrawMyWindow(0, nullptr, window_), kDrawNoContent);
  EXPECT_TRUE(Invalidated());
  Content(0);
  EXPECT_EQ(DrawMyWindow(0, nullptr, window_), kDrawContentIdle);
  EXPECT_TRUE(Invalidated());
  content_->flags = kContentDrawing;
  // The first argument is handed on unchanged as the call-back's y, and the content arrives as x.
  EXPECT_EQ(DrawMyWindow(-3, nullptr, window_), kDrawAsked);
  ASSERT_EQ(ops_.calls.size(), 1u);
  EXPECT_EQ(ops_.calls[0].op, 0);
  EXPECT_EQ(ops_.calls[0].window, window_);
  EXPECT_EQ(ops_.calls[0].x, content_);
  EXPECT_EQ(ops_.calls[0].y, -3);
  EXPECT_TRUE(Invalidated());
  // The content still wants to be drawn, so this shows that the hold comes before asking it.
  window_->flags |= kHoldDrawing;
  EXPECT_EQ(DrawMyWindow(0, nullptr, window_), kDrawHeld);
  EXPECT_TRUE(Invalidated());
  window_->flags &= ~kHoldDrawing;
  // With the hold lifted, the missing main process alone keeps the call-back from being asked.
  SetMainProcess(nullptr);
  EXPECT_EQ(DrawMyWindow(0, nullptr, window_), kDrawNotMain);
  EXPECT_TRUE(Invalidated());
  EXPECT_EQ(ops_.calls.size(), 1u);
}

// The call-back is reached through the call forwarding, which asks only live
// framework windows ('Wind', 'Dlog', 'mDlg' with a native window).
TEST_F(Redraw, OnlyALiveFrameworkWindowIsAskedToDraw) {
  Content(kContentDrawing);
  int32_t kind = window_->kind;
  window_->kind = FourCC("Stat");
  // The code says that drawing was requested, not that the window answered: it is the same
  // although the call-back is never reached.
  EXPECT_EQ(DrawMyWindow(0, nullptr, window_), kDrawAsked);
  EXPECT_TRUE(ops_.calls.empty());
  window_->kind = kind;
  EXPECT_EQ(DrawMyWindow(0, nullptr, window_), kDrawAsked);
  EXPECT_EQ(ops_.calls.size(), 1u);
}

TEST_F(Redraw, AContentWithItsOwnPixelsIsOnlyInvalidated) {
  auto* doc = static_cast<FormDoc*>(Content(kContentDrawing, true));
  doc->drawn_width = 8;
  // Leak gives up the Ref's reference without releasing it, so the array lives on with doc
  // pointing to it. The pixels take precedence although the content's drawing flag is set.
  doc->pix_buf = NewIntAry(0, 4).Leak();
  EXPECT_EQ(DrawMyWindow(0, nullptr, window_), kDrawOwnPixels);
  EXPECT_TRUE(ops_.calls.empty());
  EXPECT_TRUE(Invalidated());
}

TEST_F(Redraw, ReleasingTheHoldAlwaysRedraws) {
  Content(kContentDrawing);
  SetDrawHold(window_, 1);
  EXPECT_NE(window_->flags & kHoldDrawing, 0);
  EXPECT_TRUE(ops_.calls.empty());
  SetDrawHold(window_, 0);
  EXPECT_EQ(window_->flags & kHoldDrawing, 0);
  EXPECT_EQ(ops_.calls.size(), 1u);
  // Clearing a hold that isn't set still draws, so a caller can use it as a plain redraw.
  SetDrawHold(window_, 0);  // the bit was clear already
  EXPECT_EQ(ops_.calls.size(), 2u);
  EXPECT_TRUE(Invalidated());
  SetDrawHold(nullptr, 0);
}

}  // namespace
}  // namespace mox
