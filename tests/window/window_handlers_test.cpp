/*
 * Calls the window handlers directly on the GUI thread and checks activation, hiding, pending
 * popups, menu commands and widget teardown. Results are read from the owner process's queue with
 * TakeEvent and from shared GUI state such as the active handle, the topmost window and the
 * pending popup. Where a test starts an owner process, it drops its windows before that process
 * ends; the other windows are left to the fixture.
 */
#include "window/windows/window_handlers.h"

#include <gtest/gtest.h>

#include "window/events/input_handlers.h"
#include "window/widgets/widgets.h"
#include "window_fixture.h"

namespace mox {
namespace {

using testing::IdleProcess;
using testing::TakeEvent;

class WindowHandlers : public testing::WindowSystemTest {};

TEST_F(WindowHandlers, ActivatingBWhileAIsActiveTellsAFirst) {
  IdleProcess owner("Activ", FourCC("Ac01"));
  WindInfo* a = FrameWindow(FourCC("Ac01"), FourCC("w00A"));
  WindInfo* b = FrameWindow(FourCC("Ac01"), FourCC("w00B"));
  Windo_Activ8(a, 1);
  EXPECT_EQ(ActiveHandle(), a->handle);
  EXPECT_EQ(TakeEvent(owner.get()).data2, FourCC("w00A"));
  Windo_Activ8(a, 1);  // active already: nothing
  EXPECT_EQ(TakeEvent(owner.get()).what, 0);
  // Two events are queued by this one call: value 0 for the window losing activation, then value 1
  // for the one gaining it, each with the window's id in data2.
  Windo_Activ8(b, 1);
  testing::TakenEvent first = TakeEvent(owner.get());
  testing::TakenEvent second = TakeEvent(owner.get());
  EXPECT_EQ(first.value, 0);
  EXPECT_EQ(first.data2, FourCC("w00A"));
  EXPECT_EQ(second.value, 1);
  EXPECT_EQ(second.data2, FourCC("w00B"));
  EXPECT_EQ(a->flags & kWinActive, 0);
  Windo_Activ8(b, 0);
  EXPECT_EQ(ActiveHandle(), 0);
  EXPECT_EQ(TakeEvent(owner.get()).value, 0);
  Drop(a);
  Drop(b);
}

TEST_F(WindowHandlers, HidingAVisibleWindowCountsItOutAndFreesTheTopPlace) {
  WindInfo* w = FrameWindow(FourCC("Ac02"), FourCC("w00C"), 300, 200, true);
  // FrameWindow shows only the native window, so the record's flag and the count are raised by
  // hand; HidenDie then has both to take back.
  w->flags |= kWinVisible;
  Up_Win_Cnt();
  int32_t before = VisibleWindowCount();
  Gui().topmost.store(w->handle);
  HidenDie(1, w);
  EXPECT_FALSE(host::IsWindowVisible(w->handle));
  EXPECT_EQ(w->flags & kWinVisible, 0);
  EXPECT_EQ(VisibleWindowCount(), before - 1);
  EXPECT_EQ(Gui().topmost.load(), 0);
  HidenDie(1, w);  // hidden already: counted once
  EXPECT_EQ(VisibleWindowCount(), before - 1);
}

TEST_F(WindowHandlers, PopupDoneAnswersOnlyAClosedMenu) {
  Event popup;
  InitObjHeader(&popup, -kEventWords, kEventCode);
  // Any value other than -1 would do here, so that a later -1 proves the answer was written.
  popup.value = static_cast<int32_t>(0x80000000u);
  popup.data2 = 1;  // open
  // The pending pointer is this stack record itself, so it must be null again before the test
  // returns.
  SetPendingPopup(&popup);
  PopupDone(-1);  // the tick waits while it is open
  EXPECT_EQ(PendingPopup(), &popup);
  PopupDone(0);  // anything else closes and answers it
  EXPECT_EQ(popup.value, -1);
  EXPECT_EQ(PendingPopup(), nullptr);
  // Only the value is set again: data2 is already 0 because PopupDone(0) closed the menu. Were it
  // still 1, the tick would wait as it did at first.
  popup.value = static_cast<int32_t>(0x80000000u);
  SetPendingPopup(&popup);  // closed already (data2 0): the tick answers it
  PopupDone(-1);
  EXPECT_EQ(popup.value, -1);
  EXPECT_EQ(PendingPopup(), nullptr);
}

TEST_F(WindowHandlers, MenuCommandsGoToTheWindowsOwner) {
  IdleProcess owner("MenuCmd", FourCC("Ac03"));
  WindInfo* w = FrameWindow(FourCC("Ac03"), FourCC("w00D"));
  MenuDispatch(FourCC("Open"), w, owner.get());
  testing::TakenEvent e = TakeEvent(owner.get());
  EXPECT_EQ(e.what, FourCC("Open"));
  EXPECT_EQ(e.data2, FourCC("w00D"));
  MenuDispatch(FourCC("UnDo"), w, owner.get());  // to the undo buffer, not posted
  // The "Open" event was taken above, so an empty queue here shows that "UnDo" posted nothing.
  EXPECT_EQ(TakeEvent(owner.get()).what, 0);
  Drop(w);
}

TEST_F(WindowHandlers, TearingDownAWidgetTreeClearsEveryLinkAndText) {
  WindInfo* w = FrameWindow(FourCC("Ac04"), FourCC("w00E"));
  Widgit* a = NewWidgetRec(w, nullptr, testing::S("a"), FourCC("Butn"), nullptr, 0).Leak();
  Widgit* b = NewWidgetRec(w, nullptr, testing::S("b"), FourCC("Butn"), nullptr, 0).Leak();
  Widgit* c = NewWidgetRec(w, b, testing::S("c"), FourCC("Labl"), nullptr, 0).Leak();
  ASSERT_EQ(w->first_child, b);  // newest first: b, then a; c under b
  Widgit* first = w->first_child;
  // The tree is detached first, because this test deletes the widgets itself and the window,
  // deleted later by TearDown, must not lead to them.
  w->first_child = nullptr;
  // Starting from b, the teardown reaches c as its child and a as its sibling. It clears texts and
  // links but leaves the records allocated, which is why they can be read below and are then
  // deleted one by one.
  WgtDestructo(first);
  for (Widgit* x : {a, b, c}) {
    EXPECT_EQ(x->text, nullptr);
    EXPECT_EQ(x->next_sibling, nullptr);
    EXPECT_EQ(x->first_child, nullptr);
  }
  for (Widgit* x : {c, b, a}) DeleteWidgit(x);
}

}  // namespace
}  // namespace mox
