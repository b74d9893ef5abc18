/*
 * Sends window, control, cursor and menu requests through Gooy or through wrappers such as
 * ShowWindow and NewWindowReq, then compares the window and widget records with the host's own
 * state and the owner's event queue. Gooy carries plain integers, so objects travel beside it:
 * ParkObj turns a pointer into a number to pass, and SetGooWidget fills a shared slot after
 * kGooLok is taken. Several tests therefore check that a slot is emptied or the lock is free again
 * even when the request achieves nothing. The active handle, cursor shape and request handlers
 * outlive a single call, so tests that change them set them back.
 */
#include "window/requests/requests.h"

#include <gtest/gtest.h>

#include <atomic>

#include "host/display/controls.h"
#include "host/display/paint.h"
#include "host/system/semaphores.h"
#include "runtime/processes/named_locks.h"
#include "runtime/platform/cursors.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/gooy.h"
#include "runtime/platform/window_props.h"
#include "window/requests/async_msg.h"
#include "window/events/senders.h"
#include "window_fixture.h"

namespace mox {
namespace {

using testing::IdleProcess;
using testing::Kept;
using testing::TakeEvent;

class Requests : public testing::WindowSystemTest {};

TEST_F(Requests, UnknownNumbersAndMissingWindowsLeaveTheValue) {
  // The third argument is both input and default answer: when nothing handles the number, it comes
  // back untouched, so 41 in gives 41 out.
  EXPECT_EQ(Gooy(2049, FourCC("Nope"), 41, 0, 0), 41);
  EXPECT_EQ(Gooy(2100, FourCC("Nope"), 42, 0, 0), 42);
  EXPECT_EQ(Gooy(kReqShow, FourCC("Show"), 43, 0, FourCC("w999")), 43);
  EXPECT_EQ(Gooy(kReqWindowAccess, FourCC("Wacc"), 100, 0, FourCC("w999")), 0);  // 'Wacc' answers 0
}

TEST_F(Requests, WindowAccessReadsAndWritesProperties) {
  WindInfo* w = FrameWindow(FourCC("Ow01"), FourCC("w001"), 300, 200);
  // Property 2 packs the size into one word, height in the upper 16 bits and width in the lower:
  // 200 << 16 | 300 is 13107500.
  EXPECT_EQ(Gooy(kReqWindowAccess, FourCC("Wacc"), 2, 0, FourCC("w001")), 200 << 16 | 300);
  EXPECT_EQ(Gooy(kReqWindowAccess, FourCC("Wacc"), 100, 0, FourCC("w001")), 0);  // not visible
  // Negative selectors write. This one takes top in the upper half and left in the lower, so 50 <<
  // 16 | 60 moves the client origin to x 60, y 50; the host point below lists x first.
  EXPECT_EQ(Gooy(kReqWindowAccess, FourCC("Wacc"), -256, 50 << 16 | 60, FourCC("w001")), 0);
  EXPECT_EQ(w->top, 50);
  EXPECT_EQ(w->left, 60);
  EXPECT_EQ(host::ClientToScreen(w->handle, {0, 0}), (host::Point{60, 50}));
  EXPECT_EQ(Gooy(kReqWindowAccess, FourCC("Wacc"), -245, 0x1234, FourCC("w001")), 0);
  EXPECT_EQ(w->colour_word, 0x1234);
}

TEST_F(Requests, ShowCountsAWindowOnceAndActivatesIt) {
  // The process must exist before the show, and its code must equal the window's owner code,
  // because the activation event is looked for in its queue.
  IdleProcess owner("ShowOwner", FourCC("Ow02"));
  WindInfo* w = FrameWindow(FourCC("Ow02"), FourCC("w002"));
  // The count covers windows beyond this one, so the test compares against a starting value
  // instead of a fixed number.
  int32_t before = VisibleWindowCount();
  ShowWindow(w);
  EXPECT_TRUE(host::IsWindowVisible(w->handle));
  EXPECT_EQ(w->flags & (kWinVisible | kWinActive), kWinVisible | kWinActive);
  EXPECT_EQ(ActiveHandle(), w->handle);
  EXPECT_EQ(VisibleWindowCount(), before + 1);
  testing::TakenEvent e = TakeEvent(owner.get());
  EXPECT_EQ(e.what, FourCC("wAct"));
  EXPECT_EQ(e.value, 1);
  EXPECT_EQ(e.data2, FourCC("w002"));
  // Shown and active already: nothing, also when the request comes anyway.
  ShowWindow(w);
  Gooy(kReqShow, FourCC("Show"), 0, 0, FourCC("w002"));
  EXPECT_EQ(VisibleWindowCount(), before + 1);
  // The first event was already taken above, so a what of 0 means the queue is empty and the
  // repeated shows posted no second activation.
  EXPECT_EQ(TakeEvent(owner.get()).what, 0);
  // Hiding it counts it out again.
  HideWindow(w);
  EXPECT_FALSE(host::IsWindowVisible(w->handle));
  EXPECT_EQ(w->flags & kWinVisible, 0);
  EXPECT_EQ(VisibleWindowCount(), before);
  Drop(w);
}

TEST_F(Requests, ShowUnderTheSplashKeepsTheSplashOnTopAndDoesNotActivate) {
  IdleProcess owner("SplashOwner", FourCC("Ow03"));
  WindInfo* w = FrameWindow(FourCC("Ow03"), FourCC("w003"));
  Gooy(kReqSplash, FourCC("Spls"), 0, 0, 0);
  host::WindowHandle main_window = MainWindowHandle();
  EXPECT_EQ(Gui().topmost.load(), main_window);
  EXPECT_EQ(Gui().splash_countdown.load(), -666);
  EXPECT_EQ(MainWindowRec()->flags, 1);
  EXPECT_TRUE(host::IsWindowVisible(main_window));
  testing::TakenEvent splx = TakeEvent(testing::BindSystemProcess());  // no main process: the caller's queue
  EXPECT_EQ(splx.what, FourCC("SplX"));
  EXPECT_EQ(splx.value, 66);
  ShowWindow(w);
  EXPECT_TRUE(host::IsWindowVisible(w->handle));
  EXPECT_EQ(host::ZOrder().front(), main_window);
  EXPECT_EQ(ActiveHandle(), w->handle);
  // The active handle and the kWinActive bit can differ: under the splash the handle moves to the
  // new window, while the bit stays clear and the owner gets no event.
  EXPECT_EQ(w->flags & kWinActive, 0);
  EXPECT_EQ(TakeEvent(owner.get()).what, 0);
  HideWindow(w);
  Drop(w);
}

TEST_F(Requests, InvalidatingTheWholeClientAreaOrAPart) {
  WindInfo* w = FrameWindow(FourCC("Ow04"), FourCC("w004"), 300, 200, true);
  // Handles messages left over from creating the window, so that the update area read below comes
  // from InvalRect.
  host::PumpPendingMessages();
  InvalRect(w, nullptr);
  host::Rect update{};
  // Starts as true so that the later false proves the call wrote it.
  bool erase = true;
  ASSERT_TRUE(host::GetUpdateRect(w->handle, &update, &erase));
  EXPECT_EQ(update, (host::Rect{0, 0, 300, 200}));
  EXPECT_FALSE(erase);
  // Update areas add up. Without emptying the first one, the partial rectangle would vanish inside
  // {0, 0, 300, 200}.
  host::ValidateWindow(w->handle);
  RectAngle part;
  InitObjHeader(&part, -kRectAngleWords, kRectAngleCode);
  part.top = 10;
  part.left = 20;
  part.bottom = 30;
  part.right = 40;
  InvalRect(w, &part);
  ASSERT_TRUE(host::GetUpdateRect(w->handle, &update, &erase));
  // RectAngle is filled as top, left, bottom, right, but host::Rect lists left and top first, so
  // 10, 20, 30, 40 reads back as {20, 10, 40, 30}.
  EXPECT_EQ(update, (host::Rect{20, 10, 40, 30}));
}

TEST_F(Requests, AWorkerSetsTheWaitCursorThroughTheGuiThread) {
  SetCursorShape(kQuietShape, nullptr);  // the arrow
  std::atomic<bool> done{false};
  ProcessRec* p = testing::StartTestProcess(testing::UniqueName("Busy"), [&](ProcessRec*) {
    BusyCursorReq();
    done.store(true);
    // The empty message wakes the loop so that it tests its condition again. It has to follow the
    // store, or the loop could wake, still see false and go back to waiting.
    host::PostMessage(MainWindowHandle(), host::WM_NULL, 0, 0);
  });
  // This thread must keep handling messages while the worker makes its request, so the loop comes
  // before the join.
  host::RunModalLoop([&] { return done.load(); });
  testing::Join(p);
  EXPECT_EQ(CurrentCursorShape(), -1);
  EXPECT_EQ(host::CurrentPointerShape(), host::PointerShape::kWait);
  SetCursorShape(kQuietShape, nullptr);
}

TEST_F(Requests, CloseHidesTearsDownAndUnlinks) {
  WindInfo* w = FrameWindow(FourCC("Ow05"), FourCC("w005"));
  // Leak gives up the counted reference and leaves a raw pointer, so the child can still be
  // inspected after its window closes. The test then has to delete it itself.
  Widgit* child = NewWidgetRec(w, nullptr, testing::S("label"), FourCC("Labl"), nullptr, 0).Leak();
  ShowWindow(w);
  Close_Window(w);
  EXPECT_EQ(FindDocWindow(WindowIdRef(FourCC("w005"))), nullptr);
  EXPECT_FALSE(host::IsWindowVisible(w->handle));
  EXPECT_EQ(w->first_child, nullptr);
  EXPECT_EQ(w->owner_code, 0);
  EXPECT_EQ(w->text, nullptr);
  EXPECT_EQ(child->text, nullptr);
  EXPECT_EQ(DeferredWindows(), nullptr);  // no user word: not kept for reuse
  SetActiveHandle(0);
  DeleteWidgit(child);
}

TEST_F(Requests, AWindowOpensAndTheSlotsComeBackEmpty) {
  RectAngle bounds;
  InitObjHeader(&bounds, -kRectAngleWords, kRectAngleCode);
  bounds.top = 100;
  bounds.left = 100;
  bounds.bottom = 200;
  bounds.right = 300;
  WindInfo* w = NewWindowReq(FourCC("Wind"), &bounds, testing::S("title"));
  ASSERT_NE(w, nullptr);
  Keep(w);
  EXPECT_EQ(NewWindowReq(FourCC("Free"), nullptr, testing::S("\n\t\n")), DeferredWindows());
}

// Before the window system's entries are in, nobody takes a window
// request: the requester gets no window and " GooLok" back, so the next
// request (one that does open a window) does not wait for it.
TEST_F(Requests, AWindowRequestWithoutAnEntryGivesTheLockBack) {
  RectAngle bounds;
  InitObjHeader(&bounds, -kRectAngleWords, kRectAngleCode);
  bounds.top = 10;
  bounds.left = 10;
  bounds.bottom = 60;
  bounds.right = 90;
  SetGuiRequestHandler(kReqNewWindow, nullptr);
  EXPECT_EQ(NewWindowReq(FourCC("Wind"), &bounds, testing::S("none")), nullptr);
  EXPECT_EQ(NewWindowReq(FourCC("Wind"), &bounds, testing::S("none again")), nullptr);
  // A timeout of 0 only succeeds if the lock is free at this moment. The successful wait also
  // takes it, hence the release that follows.
  EXPECT_EQ(host::WaitSemaphore(LockHandle(NamedLock::kGooLok), 0), host::WaitResult::kSignaled);
  ReleaseLock(NamedLock::kGooLok);
  // Puts the handler removed above back; the next request here depends on it.
  RegisterWindowLifeRequests();
  WindInfo* w = NewWindowReq(FourCC("Wind"), &bounds, testing::S("made"));
  ASSERT_NE(w, nullptr);
  Keep(w);
}

TEST_F(Requests, ControlsAreMadeForClassesOneToFour) {
  WindInfo* w = FrameWindow(FourCC("Ow06"), FourCC("w006"));
  Widgit* widget = NewWidgetRec(w, nullptr, testing::S("Press"), FourCC("Butn"), nullptr, 0).Leak();
  // Follows the hand-over order: take the lock, fill the widget slot, send the request. The lambda
  // does not release the lock, so the second call relies on the refused first one having given it
  // back.
  auto make = [&](int32_t control_class) {
    TakeLock(NamedLock::kGooLok);
    SetGooWidget(Ref<Widgit>::Retain(widget));
    return Gooy(kReqNewControl, FourCC("Butn"), control_class << 28, 0, control_class);
  };
  // Class 5 is outside the range, so the answer is 0 and the widget keeps its zero handle, ready
  // for the valid attempt with class 1.
  EXPECT_EQ(make(5), 0);
  EXPECT_EQ(widget->handle, 0);
  EXPECT_EQ(make(1), 1);
  ASSERT_NE(widget->handle, 0);
  std::optional<host::ControlInfo> info = host::ControlOf(widget->handle);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->kind, host::ControlKind::kPushButton);
  EXPECT_EQ(info->text, "Press");
  // The control's id holds just the low 16 bits of the widget's id, so the comparison masks the
  // rest.
  EXPECT_EQ(info->id, widget->id & 0xFFFF);
  EXPECT_EQ(host::ParentOf(widget->handle), w->handle);
  DeleteWidgit(widget);
}

TEST_F(Requests, DrawGivesLabelsTheirTextWithBlanksAndBoxesTheirCheck) {
  WindInfo* w = FrameWindow(FourCC("Ow07"), FourCC("w007"));
  struct Case {
    int32_t kind;
    const char* control_class;
    uint32_t style;
  };
  for (const Case& c : {Case{FourCC("Labl"), "static", 0u}, Case{FourCC("CkBx"), "button", host::kButtonCheckBox}}) {
    host::WindowParams params;
    params.class_name = c.control_class;
    params.style = host::kStyleChild | host::kStyleVisible | c.style;
    params.parent = w->handle;
    Widgit* widget = NewWidgetRec(w, nullptr, testing::S("Text"), c.kind, nullptr, host::CreateWindow(params)).Leak();
    widget->flags = 2;
    TakeLock(NamedLock::kGooLok);
    SetGooWidget(Ref<Widgit>::Retain(widget));
    Gooy(kReqDrawWidget, FourCC("Draw"), 0, 0, 0);
    std::optional<host::ControlInfo> info = host::ControlOf(widget->handle);
    ASSERT_TRUE(info.has_value());
    if (c.kind == FourCC("Labl")) {
      // The label's four characters are followed by 64 blanks, 68 in all, while the check box
      // below keeps its bare text.
      EXPECT_EQ(info->text, "Text" + std::string(64, ' '));
    } else {
      EXPECT_EQ(info->text, "Text");
      EXPECT_TRUE(info->checked);
    }
    DeleteWidgit(widget);
  }
}

TEST_F(Requests, ShowingAControlTakesItsParkedWidget) {
  WindInfo* w = FrameWindow(FourCC("Ow08"), FourCC("w008"));
  host::WindowParams params;
  params.class_name = "button";
  params.style = host::kStyleChild;
  params.parent = w->handle;
  Widgit* widget = NewWidgetRec(w, nullptr, nullptr, FourCC("Butn"), nullptr, host::CreateWindow(params)).Leak();
  Gooy(kReqShowControl, 0, 1, ParkObj(widget), FourCC("w008"));
  EXPECT_EQ(widget->flags & 1, 1);
  EXPECT_TRUE(host::ControlOf(widget->handle)->visible);
  Gooy(kReqShowControl, 0, 0, ParkObj(widget), FourCC("w999"));  // no such window: the slot is emptied anyway
  // The request asked for 0, yet the bit set by the earlier show remains, because without a window
  // the widget is not touched.
  EXPECT_EQ(widget->flags & 1, 1);
  DeleteWidgit(widget);
}

TEST_F(Requests, MenuRequestsWithoutAMenuBarEmptyTheirSlots) {
  Kept text("Open\tOpen...");
  Gooy(kReqAddMenu, FourCC("File"), FourCC("Open"), -1, ParkObj(text.get()));
  // A count of 1 is the test's own hold: the parked reference is gone although there was no menu
  // to add to.
  EXPECT_EQ(text.Count(), 1);
  Gooy(kReqCheckMenu, FourCC("ChkM"), FourCC("File"), 1, 1);
  // With a menu bar but no popup of that id, the slot is emptied as well.
  Kept bar_text("File\nOpen\n");
  Gooy(kReqMenuBar, FourCC("MBar"), 0, 0, ParkObj(bar_text.get()));
  WindInfo* bar = MenuBarWindow();
  ASSERT_NE(bar, nullptr);
  Keep(bar);
  EXPECT_EQ(bar->kind, FourCC("MBar"));
  EXPECT_EQ(bar->owner_code, kSysProcessCode);
  EXPECT_EQ(NextWindow(nullptr), bar);  // in front of the window list
  EXPECT_EQ(bar_text.Count(), 1);
  Gooy(kReqAddMenu, FourCC("Edit"), FourCC("Copy"), -1, ParkObj(text.get()));
  EXPECT_EQ(text.Count(), 1);
  // The bar's handle is a menu's: it never names a window, even one whose
  // handle has the same number (the main window, the first of each).
  ASSERT_EQ(bar->handle, MainWindowHandle());
  EXPECT_EQ(FindWindowByHandle(bar->handle), nullptr);
  ASSERT_NE(bar->first_child, nullptr);  // the widget of its "File" popup
  while (bar->first_child != nullptr) delete bar->first_child;  // each unlinks itself
  Drop(bar);
  // The bar shared the main window's handle number, so this proves that dropping the bar did not
  // destroy that window.
  EXPECT_TRUE(host::IsWindow(MainWindowHandle()));
}

TEST_F(Requests, APopupWithoutLinesAnswersAtOnce) {
  // With null lines there is nothing to choose from, so -1 comes back directly and no popup is
  // left pending.
  EXPECT_EQ(Gooy(kReqPopup, FourCC("PopM"), 0, 0, ParkObj(nullptr)), -1);
  EXPECT_EQ(PendingPopup(), nullptr);
}

TEST_F(Requests, APopupThatCannotBeShownIsCancelledAtTheNextTick) {
  // Popup menus are not built yet: the menu closes at once, and the tick's
  // PopupDone answers -1 (real clock: the tick comes within 100 ms).
  Kept lines("One\nTwo\n");
  EXPECT_EQ(PopMenuReq(0x00640064, lines.get(), 0), -1);
  EXPECT_EQ(PendingPopup(), nullptr);
  // Cancelling must also let go of the lines, leaving the test's own reference as the last one.
  EXPECT_EQ(lines.Count(), 1);
}

}  // namespace
}  // namespace mox
