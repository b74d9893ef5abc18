/*
 * Follows operations and events from the window manager's entry points to a window's call-back
 * object. WgtCallFwd, DoWinOp and AutoEvent find the window by record or id and ask its WindowOps;
 * events are offered to the listeners first, and some are handled without asking the call-back.
 * RecordingOps and Listener note what reaches them, so the tests can check what was not forwarded
 * as well as what was. The fixture opens one window and attaches the recorder after that.
 */
#include "window/windows/call_forwarding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/display/display_windows.h"
#include "host/display/paint.h"
#include "runtime/objects/ch4_codes.h"
#include "host/answers/answers.h"
#include "runtime/platform/alert.h"
#include "runtime/format/form_int.h"
#include "runtime/format/log_text.h"
#include "runtime/processes/process_list.h"
#include "tests/runtime/log_recorder.h"
#include "window/requests/async_msg.h"
#include "window/events/auto_event.h"
#include "window/events/listeners.h"
#include "window/windows/stack_rect.h"
#include "window/state/system_values.h"
#include "window/requests/win_mgr_ops.h"
#include "window/windows/window_numbers.h"
#include "widgets_fixture.h"

namespace mox {
namespace {

using testing::S;

// A call-back object that records what it is asked and answers `answer`.
class RecordingOps : public WindowOps {
 public:
  int32_t OpsCode() override { return FourCC("Rec!"); }
  void FirstOp(int32_t op, WindInfo* window, ObjectHeader* x, int32_t y, int32_t* out) override {
    Note("first", op, window, x, y, out);
  }
  void SecondOp(int32_t op, WindInfo* window, ObjectHeader* x, int32_t y, int32_t* out) override {
    Note("second", op, window, x, y, out);
  }
  struct Call {
    std::string which;
    int32_t op;
    WindInfo* window;
    ObjectHeader* x;
    int32_t y;
  };
  std::vector<Call> calls;
  // Written to the caller's out value on each recorded call; tests change it to steer the result.
  int32_t answer = 0;

 private:
  void Note(const char* which, int32_t op, WindInfo* window, ObjectHeader* x, int32_t y, int32_t* out) {
    calls.push_back({which, op, window, x, y});
    // Some callers want no answer and pass null, so the call is recorded either way.
    if (out != nullptr) *out = answer;
  }
};

// A listener that keeps the codes it is offered and its periodic calls.
class Listener : public EventBroadcast {
 public:
  explicit Listener(int32_t takes) : takes_(takes) {}
  int32_t HandleEvent(Ref<Event> e) override {
    // Codes are noted before the decision, so refused events show up too. Constructing a listener
    // is enough to have events offered to it; the tests never register one.
    offered.push_back(e->what);
    return e->what == takes_ ? 1 : 0;
  }
  void Often(int32_t point, int32_t state, int32_t d) override { often.push_back({point, state, d}); }
  std::vector<int32_t> offered;
  std::vector<std::vector<int32_t>> often;

 private:
  int32_t takes_;
};

// An event on the stack. Its data2 holds the window id by which AutoEvent finds the call-back to
// ask.
struct StackEvent : Event {
  StackEvent(int32_t code, int32_t window_id) {
    InitObjHeader(this, -kEventWords, kEventCode);
    what = code;
    data2 = window_id;
  }
};

class Forwarding : public testing::WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    StackRect bounds(100, 100, 200, 300);
    window_ = OpenWinWin(&bounds, S("doc"), 0, FourCC("Wind"), FourCC("Ow20")).get();
    ASSERT_NE(window_, nullptr);
    // Attached after the window is open, so calls made while opening it are not in the record and
    // the tests can count from zero.
    window_->callback = &ops_;
  }
  void TearDown() override {
    // Detached before the base class tears down, so that whatever happens to the window there no
    // longer reaches ops_.
    window_->callback = nullptr;
    // The main process is global state that one test sets; resetting it here also covers a test
    // that stops halfway.
    SetMainProcess(nullptr);
    WidgetsTest::TearDown();
  }
  RecordingOps ops_;
  WindInfo* window_ = nullptr;
};

TEST_F(Forwarding, CallsGoToTheWindowsCallBackByRecordOrId) {
  ops_.answer = 5;
  int32_t out = 0;
  // The sign picks the method: -3 becomes FirstOp with operation 3, and 8 becomes SecondOp with
  // operation 8. The exception is -1, which returns OpsCode and records no call, hence two calls
  // below after three requests.
  WgtCallFwd(-3, window_, nullptr, 0, &out);
  WgtCallFwd(8, WindowIdRef(window_->id), window_, 9, &out);
  EXPECT_EQ(out, 5);
  WgtCallFwd(-1, window_, nullptr, 0, &out);
  EXPECT_EQ(out, FourCC("Rec!"));
  ASSERT_EQ(ops_.calls.size(), 2u);
  EXPECT_EQ(ops_.calls[0].which, "first");
  EXPECT_EQ(ops_.calls[0].op, 3);
  EXPECT_EQ(ops_.calls[1].which, "second");
  EXPECT_EQ(ops_.calls[1].op, 8);
  EXPECT_EQ(ops_.calls[1].x, window_);
  EXPECT_EQ(ops_.calls[1].y, 9);
  EXPECT_EQ(WinCallTest(nullptr, window_), 1);  // bit 0 of 5
  EXPECT_EQ(ops_.calls.back().op, 2);
  Ref<Widgit> widget = NewWidgetRec(window_, nullptr, nullptr, FourCC("Brdr"), nullptr, 0);
  // Operation 4 returns the whole answer, 5, unlike the test above, which keeps one bit of it.
  EXPECT_EQ(WgtCallOp4(nullptr, widget.get(), 7), 5);
  EXPECT_EQ(ops_.calls.back().op, 4);
  EXPECT_EQ(ops_.calls.back().y, 7);
  // The log texts name a widget by its kind and its window's call-back code.
  WidgetName name = NameOfWidget(widget.get());
  EXPECT_EQ(name.kind, FourCC("Brdr"));
  EXPECT_EQ(name.number, FourCC("Rec!"));
  // No live window, or none with a call-back: nothing is asked.
  size_t asked = ops_.calls.size();
  WgtCallFwd(8, WindowIdRef(FourCC("none")), nullptr, 0, &out);
  window_->callback = nullptr;
  // An odd value set beforehand shows that without a call-back the out value is not even cleared.
  out = 77;
  WgtCallFwd(-1, window_, nullptr, 0, &out);
  EXPECT_EQ(out, 77);
  EXPECT_EQ(ops_.calls.size(), asked);
}

TEST_F(Forwarding, TheWindowManagersOwnOperations) {
  WinWgtOps manager;
  EXPECT_EQ(manager.OpsCode(), FourCC("wWgt"));
  DoWinOp(5, window_, window_, 0, 0);  // forwarded as operation 5
  ASSERT_EQ(ops_.calls.size(), 1u);
  EXPECT_EQ(ops_.calls[0].op, 5);
  EXPECT_EQ(ops_.calls[0].x, window_);
  // Bringing the window to the front is done by the manager itself, so the number of recorded
  // calls stays at 1 to the end of the test.
  DoWinOp(4, window_, nullptr, 0, 0);  // to the front
  EXPECT_TRUE(host::IsWindowVisible(window_->handle));
  // Messages caused by showing the window are dealt with first, so the update area found below
  // comes from the redraw request.
  host::PumpPendingMessages();
  int32_t flags = 0;
  manager.FirstOp(3, window_, nullptr, 0, &flags);  // a redraw: not the main process, only invalidated
  host::Rect update;
  bool erase = false;
  EXPECT_TRUE(host::GetUpdateRect(window_->handle, &update, &erase));
  DoWinOp(2, window_, nullptr, 0, 0);
  // Operation 5 was forwarded above; without a window there is nobody to forward it to.
  DoWinOp(5, nullptr, nullptr, 0, 0);
  EXPECT_EQ(ops_.calls.size(), 1u);
}

TEST_F(Forwarding, NumberedOperations) {
  testing::LogRecorder log;
  // Pointers travel through the numbered interface as plain integers. The tracked window is set
  // first because its id appears in the stop-state line checked below.
  EXPECT_EQ(WinMgrOps(kOpTrackWindow, reinterpret_cast<intptr_t>(window_), 0, 0), 0);
  EXPECT_EQ(TrackingWindow(), window_);
  EXPECT_EQ(WinMgrOps(kOpLogS5, 7, 0, 0), 0);
  host::AnswerScript script;
  ASSERT_EQ(script.AddAnswerText("Sure?=no\n", "answers"), "");
  host::ProgramAnswerer().SetScript(std::move(script));
  // The last argument packs two button codes, one of them shifted up by 4 bits. The script answers
  // "no" to this text, so no dialog has to be operated.
  EXPECT_EQ(WinMgrOps(kOpAlert, reinterpret_cast<intptr_t>(S("Sure?").Leak()), kKindQuestion, kAlertYes << 4 | kAlertNo),
            kAlertNo);
  for (int32_t op : {3, 6, 7, 9, 11}) EXPECT_EQ(WinMgrOps(op, 1, 2, 3), 0) << op;
  WinMgrOps(kOpStopState, 1, 2, 3);
  SetSysFlag(kFlagQuietEvents | 1 << 5);  // quiet: no stop-state line
  WinMgrOps(kOpStopState, 4, 5, 6);
  SetSysFlag(kFlagQuietEvents | 2 << 5);
  std::vector<std::string> lines;
  for (const std::string& line : log.lines()) {
    // A match of rfind at position 0 means that the line starts with the mark, which leaves
    // unrelated log lines out.
    if (line.rfind("**S", 0) == 0) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "**S5** 7");
  std::string start = "**S0** 1 s0 w" + testing::Text(FormInt(window_->id)) + " 0: 2 3 @ ";
  // Just the start is compared; what follows the @ is left open.
  EXPECT_EQ(lines[1].rfind(start, 0), 0u) << lines[1];
  WinMgrOps(1, 0, 0, 0);
}

TEST_F(Forwarding, PeriodicCallsReachTheListenersThatAskForThem) {
  Listener asks(0), quiet(0);
  // The periodic call goes to listeners with this field set; quiet leaves it alone and must hear
  // nothing.
  asks.wants_often = 1;
  WinMgrOps(kOpOften, 0x00050006, 0x10000000, 9);
  Gui().mouse_point.store(0x00070008);
  // Zero for the point and the state means the current ones, so the listener sees the stored mouse
  // point 0x00070008 and GetSysState(), while the 4 passes through.
  OftenCaller(0, 0, 4);
  EXPECT_EQ(asks.often, (std::vector<std::vector<int32_t>>{{0x00050006, 0x10000000, 9}, {0x00070008, GetSysState(), 4}}));
  EXPECT_TRUE(quiet.often.empty());
}

TEST_F(Forwarding, PointsOnTheEdgesAreInside) {
  StackRect r(10, 20, 30, 40);
  const struct {
    int32_t v, h, inside;
  } cases[] = {{10, 20, 1}, {30, 40, 1}, {30, 30, 1}, {20, 19, 0}, {31, 30, 0}, {9, 30, 0}, {20, 41, 0}};
  // A point packs v in the upper 16 bits and h in the lower: 10, 20 is 0x000A0014. All four edges
  // count as inside, so 30, 40 is in and 31, 30 is out.
  for (const auto& c : cases) EXPECT_EQ(PtInRect(c.v << 16 | c.h, &r), c.inside) << c.v << "," << c.h;
  EXPECT_EQ(PtInRect(0, nullptr), 0);
  StackRect negative(-10, -10, 0, 0);
  // 0xFFFB is -5 as a signed 16-bit number. Read as unsigned, each half would be 65531 and lie
  // outside.
  EXPECT_EQ(PtInRect(static_cast<int32_t>(0xFFFBFFFBu), &negative), 1);  // -5, -5
  EXPECT_EQ(BlankCode(0x41000000), BlankCh4(0x41000000));
  EXPECT_EQ(AlwaysOne(), 1);
}

TEST_F(Forwarding, AutomaticEventsGoToTheListenersThenToTheWindow) {
  Listener takes_clicks(FourCC("Clik"));
  StackEvent click(FourCC("Clik"), window_->id);
  EXPECT_EQ(AutoEvent(&click), 1);
  // The listener took the click, so the window was never asked.
  EXPECT_TRUE(ops_.calls.empty());
  StackEvent key(FourCC("KeyC"), window_->id);
  EXPECT_EQ(AutoEvent(&key), 0);  // the call-back answers 0
  ops_.answer = 3;
  // The call-back's answer 3 comes out as 1: AutoEvent reports whether the event was taken, not
  // the answer itself.
  EXPECT_EQ(AutoEvent(&key), 1);
  ASSERT_EQ(ops_.calls.size(), 2u);
  EXPECT_EQ(ops_.calls[1].op, 8);
  EXPECT_EQ(ops_.calls[1].x, &key);
  EXPECT_EQ(takes_clicks.offered, (std::vector<int32_t>{FourCC("Clik"), FourCC("KeyC"), FourCC("KeyC")}));
  StackEvent elsewhere(FourCC("KeyC"), FourCC("none"));
  EXPECT_EQ(AutoEvent(&elsewhere), 0);
  EXPECT_EQ(AutoEvent(nullptr), 0);
}

TEST_F(Forwarding, RedrawsArePendingPerWindowThoughTheirBitsAlias) {
  MarkRedrawPending(FourCC("0001"));
  MarkRedrawPending(FourCC("0033"));  // the same bit as '0001'
  // Two windows are pending but the mask has one bit, so the mask alone cannot tell them apart.
  EXPECT_EQ(PendingRedrawMask(), static_cast<uint32_t>(WinNumBit(FourCC("0001"))));
  StackEvent draw(FourCC("DraW"), FourCC("0001"));
  // The redraw event clears the entry of its own id, even though no window with that number was
  // opened here.
  AutoEvent(&draw);
  EXPECT_FALSE(RedrawPending(FourCC("0001")));
  EXPECT_TRUE(RedrawPending(FourCC("0033")));  // still pending: its own redraw has not come
  EXPECT_EQ(PendingRedrawMask(), static_cast<uint32_t>(WinNumBit(FourCC("0033"))));
  ClearRedrawPending(FourCC("0033"));
  EXPECT_EQ(PendingRedrawMask(), 0u);
}

TEST_F(Forwarding, ARedrawOnTheMainProcessDrawsTheWindowItself) {
  SetMainProcess(testing::BindSystemProcess());
  host::PumpPendingMessages();
  StackEvent draw(FourCC("DraW"), window_->id);
  EXPECT_EQ(AutoEvent(&draw), 1);
  EXPECT_TRUE(ops_.calls.empty());  // no document content to draw: only invalidated
  // The same event takes another path once this is no longer the main process, and the result 0 is
  // the recorder's default answer.
  SetMainProcess(nullptr);
  EXPECT_EQ(AutoEvent(&draw), 0);  // elsewhere it is offered to the call-back
  EXPECT_EQ(ops_.calls.size(), 1u);
}

TEST_F(Forwarding, TheStateDumpEventAndFakeEvents) {
  testing::LogRecorder log;
  StackEvent dump(FourCC("GSD!"), 0);
  EXPECT_EQ(AutoEvent(&dump), 1);
  ASSERT_GE(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[1].rfind("***** GoodStuff: [0]", 0), 0u);
  EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "+ FakeAutEv ' GSD' 0 0 0"), log.lines().end());
}

}  // namespace
}  // namespace mox
