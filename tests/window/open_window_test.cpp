/*
 * Follows windows from opening through showing, resizing and closing to reuse, and checks that the
 * framework's record, the native window and the owner's events agree. Framework rectangles run
 * top, left, bottom, right, while host points and rectangles put the horizontal value first. A
 * size or point packed into one word has the vertical part in the high half and the horizontal
 * part in the low half. A closed window waits on a deferred list, from which a later window may
 * take over both record and native window.
 */
#include <gtest/gtest.h>

#include "host/display/display_timer.h"
#include "host/display/display_windows.h"
#include "runtime/objects/ch4_codes.h"
#include "window/requests/async_msg.h"
#include "host/display/menus.h"
#include "runtime/platform/window_props.h"
#include "window/windows/closing.h"
#include "window/events/menu_senders.h"
#include "window/events/senders.h"
#include "window/windows/stack_rect.h"
#include "window/windows/window_numbers.h"
#include "widgets_fixture.h"

namespace mox {
namespace {

using testing::S;

class OpenWindow : public testing::WidgetsTest {
 protected:
  static Ref<WindInfo> Open(int32_t kind, int32_t owner, const RectAngle* bounds, const char* title = "win") {
    // Both styles have a frame, so the outer rectangle has to be larger than the bounds for the
    // client area to match them.
    uint32_t style = kind == FourCC("Wind") ? host::kStyleOverlappedWindow : host::kStyleDialogFrame;
    return OpenWinWin(bounds, S(title), static_cast<int32_t>(style), kind, owner);
  }
};

TEST_F(OpenWindow, TheClientAreaIsExactlyTheBounds) {
  Ref<WindInfo> bar = NewMenuBar(S("File\nOpen"));
  for (int32_t kind : {FourCC("Wind"), FourCC("Dlog")}) {
    StackRect bounds(100, 100, 300, 400);
    Ref<WindInfo> w = Open(kind, FourCC("Ow01"), &bounds);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->top, 100);
    EXPECT_EQ(w->left, 100);
    EXPECT_EQ(w->bottom, 300);
    EXPECT_EQ(w->right, 400);
    EXPECT_EQ(host::ClientToScreen(w->handle, {0, 0}), (host::Point{100, 100}));
    // The bounds 100, 100, 300, 400 are 200 high and 300 wide; the host rectangle names the width
    // first.
    EXPECT_EQ(host::ClientRect(w->handle), (host::Rect{0, 0, 300, 200}));
    EXPECT_EQ(w->kind, kind);
    EXPECT_EQ(w->owner_code, FourCC("Ow01"));
    EXPECT_EQ(host::WindowText(w->handle), "win");
    // Only a 'Wind' (or 'mDlg') window shows the menu bar; it keeps its handle in its user word.
    host::MenuHandle menu = kind == FourCC("Wind") ? bar->handle : 0;
    EXPECT_EQ(host::WindowMenu(w->handle), menu);
    EXPECT_EQ(host::WindowUserData(w->handle), menu);
  }
}

TEST_F(OpenWindow, AWorkersWindowHasAFreshNumberAndTheWorkerAsOwner) {
  struct Made {
    WindInfo* window;
    int32_t id, owner;
    bool marked;
  };
  auto make = [] {
    StackRect bounds(50, 60, 150, 260);
    WindInfo* w = NewWindowReq(FourCC("Wind"), &bounds, S("mine"));
    // Id, owner and number bit are read here on the worker, while the window is still open. A null
    // window gives zeros, so a failed request shows up in the assertion below and not as a crash.
    return Made{w, w ? w->id : 0, w ? w->owner_code : 0, w && (WinNumMask() & WinNumBit(w->id)) != 0};
  };
  std::pair<Made, Made> made = testing::OnWorker([&] {
    Made one = make();
    return std::make_pair(one, make());
  });
  for (const Made& m : {made.first, made.second}) {
    ASSERT_NE(m.window, nullptr);
    KeepClosed(m.window);  // the worker's quit closed it
    EXPECT_EQ(m.owner, testing::kWorkerCode);
    EXPECT_TRUE(m.marked);
    EXPECT_NE(m.id, kBlankId);
  }
  EXPECT_EQ(made.second.id, IncCh4(made.first.id));
  EXPECT_EQ(FindDocWindow(WindowIdRef(made.first.id)), nullptr);  // closed with its owner
}

TEST_F(OpenWindow, ShowingAWindowTellsItsOwnerAndTheWindowLosingTheActivation) {
  // An activation event goes to the window's owner, with 1 for gained or 0 for lost and the
  // window's id in data2. Two owners are used so that the loss of the first window and the gain of
  // the second arrive in separate queues.
  testing::OwnerProcess first(FourCC("Ac11"));
  testing::OwnerProcess second(FourCC("Ac12"));
  StackRect bounds(100, 100, 200, 200);
  WindInfo* a = Open(FourCC("Wind"), first.code(), &bounds).get();
  WindInfo* b = Open(FourCC("Wind"), second.code(), &bounds).get();
  KeepClosed(a);
  KeepClosed(b);
  ShowWindow(a);
  testing::QueuedEvent e = testing::NextQueued(first.get());
  EXPECT_EQ(e.what, FourCC("wAct"));
  EXPECT_EQ(e.value, 1);
  EXPECT_EQ(e.data2, a->id);
  EXPECT_EQ(e.sender, SysProcess());
  EXPECT_TRUE(host::IsWindowVisible(a->handle));
  EXPECT_NE(a->flags & kWinVisible, 0);
  ShowWindow(b);
  e = testing::NextQueued(first.get());
  EXPECT_EQ(e.what, FourCC("wAct"));
  EXPECT_EQ(e.value, 0);
  EXPECT_EQ(e.data2, a->id);
  e = testing::NextQueued(second.get());
  EXPECT_EQ(e.what, FourCC("wAct"));
  EXPECT_EQ(e.value, 1);
  EXPECT_EQ(e.data2, b->id);
  EXPECT_EQ(ActiveHandle(), b->handle);
  EXPECT_EQ(a->flags & kWinActive, 0);
}

TEST_F(OpenWindow, AClosedWindowIsReusedAfterItsFiveSecondsByAWindowWithTheMenuBar) {
  // With a virtual clock only AdvanceVirtualTime moves the time, so the five seconds can be tested
  // to the exact step.
  host::UseVirtualClock({2026, 3, 14, 6, 15, 9, 26, 0});
  // Needed before the first window opens: only a native window that carries the menu bar can be
  // reused.
  Ref<WindInfo> bar = NewMenuBar(S("File\nOpen"));
  StackRect bounds(100, 100, 200, 300);
  WindInfo* closed = Open(FourCC("Wind"), FourCC("Ow02"), &bounds, "first").get();
  NativeHandle handle = closed->handle;
  int32_t id = closed->id;
  Close_Window(closed);
  EXPECT_EQ(DeferredWindows(), closed);  // its native window holds the menu bar in its user word
  WindInfo* early = Open(FourCC("Wind"), FourCC("Ow02"), &bounds, "early").get();
  EXPECT_NE(early, closed);
  host::AdvanceVirtualTime(4900);
  WindInfo* dialog = Open(FourCC("Dlog"), FourCC("Ow02"), &bounds, "dialog").get();
  EXPECT_NE(dialog, closed);  // no menu bar: never reused
  // Together with the 4900 above this makes 5000 milliseconds, the point from which the closed
  // window may be taken.
  host::AdvanceVirtualTime(100);
  StackRect other(150, 120, 250, 420);
  // Record, native handle and id stay the same, while owner, title, bounds, widget counter and
  // position start afresh. A pointer or id kept from the closed window therefore now leads to the
  // new one.
  WindInfo* reused = Open(FourCC("Wind"), FourCC("Ow03"), &other, "again").get();
  EXPECT_EQ(reused, closed);
  EXPECT_EQ(DeferredWindows(), nullptr);
  EXPECT_EQ(reused->handle, handle);
  EXPECT_EQ(reused->id, id);
  EXPECT_EQ(reused->owner_code, FourCC("Ow03"));
  EXPECT_EQ(reused->widget_counter, FourCC("0000"));
  EXPECT_EQ(reused->prop18, kUnsetPosition);
  EXPECT_EQ(testing::Chars(reused->text), "again");
  EXPECT_EQ(host::WindowText(handle), "again");
  EXPECT_EQ(FindDocWindow(WindowIdRef(id)), reused);
  // The new bounds have top 150 and left 120, so the host point is 120, 150, and the client area
  // is 300 wide and 100 high.
  EXPECT_EQ(host::ClientToScreen(handle, {0, 0}), (host::Point{120, 150}));
  EXPECT_EQ(host::ClientRect(handle), (host::Rect{0, 0, 300, 100}));
}

TEST_F(OpenWindow, WithoutBoundsTheFirstWindowsClientSizeBecomesTheDefaultOuterSize) {
  Ref<WindInfo> first = Open(FourCC("Wind"), FourCC("Ow04"), nullptr);
  ASSERT_TRUE(first);
  // Set by the first window opened without bounds: height in the high half, width in the low half.
  // Both windows, the first included, end up with this as their outer size, so their client areas
  // are smaller by the frame.
  int32_t size = DefaultWinSize();
  ASSERT_NE(size, kUnsetPosition);
  EXPECT_EQ(first->saved_position, 0);
  Ref<WindInfo> second = Open(FourCC("Wind"), FourCC("Ow04"), nullptr);
  for (WindInfo* w : {first.get(), second.get()}) {
    host::Rect frame = host::WindowRect(w->handle);
    EXPECT_EQ(frame.bottom - frame.top, size >> 16);
    EXPECT_EQ(frame.right - frame.left, size & 0xFFFF);
    EXPECT_EQ(w->bottom - w->top, host::ClientRect(w->handle).bottom);  // the record follows
  }
}

TEST_F(OpenWindow, WidgetsFollowTheEdgesTheyAreTiedTo) {
  StackRect bounds(100, 100, 300, 400);
  Ref<WindInfo> w = Open(FourCC("Wind"), FourCC("Ow05"), &bounds);
  // The bits tie edges to the parent's change: 0x80000 the top, 0x40000 the bottom, 0x20000 the
  // left and 0x10000 the right. The window has all four set, so both changes reach the widgets
  // directly under it.
  w->flags |= 0xF0000;
  const struct {
    int32_t flags;
    int32_t top, left, bottom, right;  // after the window lost 10 pixels of height and 20 of width
  } cases[] = {
      {0xC0000, 40, 10, 50, 30},  // moves up, keeps its height
      {0x40000, 50, 10, 50, 30},  // loses the height
      {0x30000, 50, -10, 60, 10},
      {0x10000, 50, 10, 60, 10},
      {0, 50, 10, 60, 30},
  };
  std::vector<Widgit*> widgets;
  for (const auto& c : cases) {
    StackRect r(50, 10, 60, 30);
    Widgit* x = NewWidgetRec(w.get(), nullptr, nullptr, FourCC("Brdr"), &r, 0).Leak();
    x->flags = c.flags;
    widgets.push_back(x);
  }
  // Without a rectangle it starts as the whole client area, 0, 0, 200, 300, and not as its
  // parent's. Its parent is tied only at the bottom, so it hands on the change of height but not
  // that of width.
  Widgit* inner = NewWidgetRec(w.get(), widgets[1], nullptr, FourCC("Brdr"), nullptr, 0).Leak();
  inner->flags = 0xC0000 | 0x10000;
  // The new height, 190, goes into the high half and the new width, 280, into the low half.
  SizeWind(w.get(), (200 - 10) << 16 | (300 - 20));
  for (size_t i = 0; i < widgets.size(); ++i) {
    EXPECT_EQ(widgets[i]->top, cases[i].top) << i;
    EXPECT_EQ(widgets[i]->left, cases[i].left) << i;
    EXPECT_EQ(widgets[i]->bottom, cases[i].bottom) << i;
    EXPECT_EQ(widgets[i]->right, cases[i].right) << i;
  }
  // Under a widget whose bottom moved the height change goes on; its right did not move.
  EXPECT_EQ(inner->top, -10);
  EXPECT_EQ(inner->bottom, 190);
  EXPECT_EQ(inner->right, 300);
  EXPECT_EQ(w->bottom - w->top, 190);
}

TEST_F(OpenWindow, TheFrontWindowAndTheStateWord) {
  StackRect bounds(100, 100, 200, 200);
  Ref<WindInfo> bar = NewMenuBar(S("File\nOpen"));
  Ref<WindInfo> a = Open(FourCC("Wind"), FourCC("Ow06"), &bounds);
  Ref<WindInfo> b = Open(FourCC("Dlog"), FourCC("Ow06"), &bounds);
  EXPECT_EQ(NextDocWin(nullptr), b.get());  // newest first after the menu-bar holder
  EXPECT_EQ(NextDocWin(b.get()), a.get());
  EXPECT_EQ(NextDocWin(a.get()), nullptr);
  EXPECT_EQ(Find_Front_Win(), nullptr);
  // Neither window has been shown, so the active bit is set by hand; both lookups go by this flag.
  a->flags |= kWinActive;
  EXPECT_EQ(Find_Front_Win(), a.get());
  EXPECT_EQ(ActiveHandle(), a->handle);
  a->flags &= ~kWinActive;

  Gui().mouse_state.store(kMouseLeftDown | kMouseRightDown | 0x123);
  ReadModifierKeys();  // not stale: the word below is what the state reads
  SetModifierWord(kModCapsLock | kModShift);
  EXPECT_EQ(GetSysState(), static_cast<int32_t>(0xA0000000u | 0x10000000u | 3));
  // The mouse point is in screen coordinates: 150 down and 120 across lie 50 and 20 inside a
  // window at 100, 100.
  Gui().mouse_point.store(150 << 16 | 120);
  EXPECT_EQ(MouseInWin(a.get()), 50 << 16 | 20);
  // Now the point is above and left of the window. Each half is cut to 16 bits by itself, 0xFFCE
  // for -50 and 0xFFB0 for -80, so a negative horizontal part does not disturb the vertical one.
  Gui().mouse_point.store(50 << 16 | 20);
  EXPECT_EQ(MouseInWin(a.get()), static_cast<int32_t>(0xFFCE0000u | 0xFFB0u));  // -50, -80
  // Without a window the screen point comes back unchanged.
  EXPECT_EQ(MouseInWin(nullptr), 50 << 16 | 20);
}

}  // namespace
}  // namespace mox
