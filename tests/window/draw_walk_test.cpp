#include "window/drawing/draw_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden_png.h"
#include "host/display/colour_cube.h"
#include "host/display/display.h"
#include "host/display/inspect.h"
#include "host/display/paint.h"
#include "runtime/format/pixel_flip.h"
#include "runtime/platform/icon_buffers.h"
#include "runtime/platform/native_windows.h"
#include "runtime/platform/pix_buf.h"
#include "runtime/processes/process_list.h"
#include "tests/runtime/log_recorder.h"
#include "widgets_fixture.h"
#include "window/drawing/pixel_fill.h"
#include "window/drawing/render_state.h"
#include "window/requests/async_msg.h"
#include "window/requests/requests.h"
#include "window/state/small_routines.h"
#include "window/widgets/widget_classes.h"
#include "window/widgets/widgets.h"
#include "window/windows/call_forwarding.h"
#include "window/windows/redraw.h"
#include "window/windows/stack_rect.h"

namespace mox {
namespace {

using testing::S;

// The widgets the 'Draw' requests named, in order.
std::vector<Widgit*>& Drawn() {
  static std::vector<Widgit*> drawn;
  return drawn;
}
void RecordDraw(int32_t, Event*) {
  Ref<Widgit> widget = TakeGooWidget();
  ReleaseLock(NamedLock::kGooLok);
  Drawn().push_back(widget.get());
}

class DrawWalk : public testing::WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    Drawn().clear();
    SetGuiRequestHandler(kReqDrawWidget, &RecordDraw);
    StackRect bounds(100, 100, 200, 300);
    window_ = OpenWinWin(&bounds, S("walk"), 0, FourCC("Wind"), FourCC("Ow41")).get();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    SetDrawWin(nullptr);
    SetMainProcess(nullptr);
    WidgetsTest::TearDown();
  }
  // A widget in the window's tree (the tree owns it).
  Widgit* Add(Widgit* parent, int32_t flags = 0) {
    Widgit* w = NewWidgetRec(window_, parent, nullptr, FourCC("Brdr"), nullptr, 0).Leak();
    w->flags = flags;
    return w;
  }
  WindInfo* window_ = nullptr;
};

TEST_F(DrawWalk, DrawPartsGoesDepthFirstAndAHeldWidgetIsDrawnAgainAfterItsChildren) {
  Widgit* top = Add(nullptr);
  Widgit* second = Add(top);  // children are linked newest first: `first` heads the list
  Widgit* first = Add(top, kWgtHoldDrawing);
  Widgit* inner = Add(first);
  DrawParts(top);
  EXPECT_EQ(Drawn(), (std::vector<Widgit*>{top, first, inner, first, second}));
  Drawn().clear();
  DrawParts(nullptr);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(DrawWalk, ADrawEventDrawsEveryTopLevelTreeOfAVisibleWindow) {
  Widgit* b = Add(nullptr);
  Widgit* b_child = Add(b);
  Widgit* a = Add(nullptr);  // the window's first widget
  Event e;
  InitObjHeader(&e, -kEventWords, kEventCode);
  e.what = FourCC("Draw");
  e.data2 = window_->id;
  window_->flags &= ~kWinVisible;
  DrawEvent(&e);  // hidden: nothing
  EXPECT_TRUE(Drawn().empty());
  window_->flags |= kWinVisible;
  e.what = FourCC("DraW");
  DrawEvent(&e);  // another event: nothing
  EXPECT_TRUE(Drawn().empty());
  e.what = FourCC("Draw");
  DrawEvent(&e);
  EXPECT_EQ(Drawn(), (std::vector<Widgit*>{a, b, b_child}));
  EXPECT_EQ(DrawWindow(), window_);
  e.data2 = FourCC("none");
  DrawEvent(&e);  // no such window
  EXPECT_EQ(Drawn().size(), 3u);
}

TEST_F(DrawWalk, DrawingNowAndReleasingAHold) {
  SetMainProcess(testing::BindSystemProcess());
  SetDrawHold(window_, 1);
  EXPECT_EQ(DrawWindNow(0, window_), kDrawHeld);
  ReleaseHold(window_);
  EXPECT_EQ(window_->flags & kHoldDrawing, 0);
  EXPECT_EQ(DrawWindNow(0, window_), kDrawNoContent);
  ReleaseHold(nullptr);  // nothing
}

TEST_F(DrawWalk, SmallRoutines) {
  for (int32_t kind : {FourCC("Dlog"), FourCC("MBar"), FourCC("Wind")}) EXPECT_EQ(IsWinKind(kind), 1) << kind;
  for (int32_t kind : {FourCC("mDlg"), FourCC("Spls"), FourCC("DocX"), 0}) EXPECT_EQ(IsWinKind(kind), 0) << kind;
  EXPECT_EQ(testing::Text(OneBlank(7)), " ");
  EXPECT_EQ(AsWindowOf(0, window_), window_);
  EXPECT_EQ(AsWindowOf(0, WindowIdRef(window_->id)), window_);
  EXPECT_EQ(AsWindowOf(0, WindowIdRef(FourCC("none"))), nullptr);
}

TEST_F(DrawWalk, TheDefaultWindowOperationsAreMadeOnceAndShared) {
  testing::LogRecorder log;
  WindowOps* shared = DefaultWinOps(nullptr);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->OpsCode(), FourCC("wWgt"));
  EXPECT_EQ(DefaultWinOps(nullptr), shared);
  WinWgtOps own;
  EXPECT_EQ(DefaultWinOps(&own), &own);
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0].rfind(" (DefWinOp) 'wWgt' ", 0), 0u) << log.lines()[0];  // new or kept: run order
  EXPECT_EQ(log.lines()[1], " (DefWinOp) 'wWgt' kept");
  EXPECT_EQ(log.lines()[2], " (DefWinOp) 'wWgt' kept");
}

// The paint source of the test window: its own buffer, no offsets.
PaintSource& TestSource() {
  static PaintSource source;
  return source;
}
int32_t PaintTestBuffer(NativeHandle, RectAngle* out) {
  out->top = out->left = 0;
  SetPaintSource(TestSource());
  return 1;
}

// A window drawn with the renderer's clears, fills and lines and painted by
// the window procedure. The paint shows rows - 1 rows of the buffer, bottom
// up, so the drawing gets one row more than the client area and is flipped
// before it is painted.
TEST_F(DrawWalk, AWindowDrawnWithClearsFillsAndLinesPaintsAsItsGolden) {
  constexpr int32_t kW = 64, kH = 48;
  StackRect bounds(200, 200, 200 + kH, 200 + kW);
  WindInfo* window = OpenWinWin(&bounds, S("drawn"), 0, FourCC("Wind"), FourCC("Ow42")).get();
  ASSERT_NE(window, nullptr);
  ShoImage* content = NewClassObj<ShoImage>();
  content->kind = FourCC("Imag");
  content->window = window;
  content->bottom = kH;
  content->right = kW;
  window->first_child = content;
  window->widget_counter = FourCC("Imag");  // a document window names its content's kind here
  Ref<IntArray> buffer = Ref<IntArray>::Adopt(
      static_cast<IntArray*>(NewObj((kPixelOffset + kW * (kH + 1) + 8) / 4, kKindWords, 0)));
  int32_t shape = 0;
  IntArray* previous = SwapPixBuf(buffer.get(), 0, (kH + 1) << 16 | kW, &shape);
  ClearPixBuf(0, kW * (kH + 1));            // white
  ClearPixBuf(0x00AC00AC, kW * 4);          // the first four rows: grey and black stripes
  FillPixRect(10, 4, 30, 28, 5);            // a red block
  FillPixRect(20, 16, 40, 40, kInvertColour);  // inverting across it and the white
  myDrawLine(44, -5, 44, kW + 5, 30);       // a green row, clamped to the buffer
  myDrawLine(8, 60, 44, 60, 0);             // a black column
  myDrawLine(8, 32, 44, 50, 180);           // a blue sloping line
  FlipFlopPixels();
  SwapPixBuf(previous, 0, shape, nullptr);
  TestSource() = {buffer.get(), kW, kH + 1};
  WinProcHooks hooks = WinProc();
  hooks.windo_painting = &PaintTestBuffer;
  InstallWinProcHooks(hooks);
  Native().Show(window->handle, true);
  host::InvalidateRect(window->handle, nullptr, true);
  host::PumpPendingMessages();
  // The drawing's row r shows at client row r - 1 (row 0 is the one the
  // paint leaves out); colours come through the cube's palette.
  auto palette = host::ColourCubePalette();
  auto shown = [&](int32_t row, int32_t column) { return host::PixelAt(window->handle, {column, row - 1}); };
  EXPECT_EQ(shown(15, 8), palette[5]);
  EXPECT_EQ(shown(25, 20), palette[ContrastColour(5)]);
  EXPECT_EQ(shown(35, 30), palette[ContrastColour(kWhite)]);
  EXPECT_EQ(shown(44, 0), palette[30]);
  EXPECT_EQ(shown(20, 60), palette[0]);
  EXPECT_EQ(shown(2, 0), palette[0xAC]);
  EXPECT_EQ(shown(2, 1), palette[0]);
  EXPECT_EQ(shown(6, 10), palette[kWhite]);
  EXPECT_TRUE(testing::MatchesGoldenPng(window->handle, "renderer_window.png"));
  TestSource() = {};
  SetPaintSource({});
}

}  // namespace
}  // namespace mox
