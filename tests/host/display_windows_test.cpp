/*
 * Opens windows of various styles through the fixture and checks their geometry, the messages they
 * receive and the state left behind. Most tests act through the host calls, then compare either a
 * query result or the messages recorded in seen, which they clear first when the opening messages
 * would get in the way. Coordinates are written out as literal pixels, so a change to a frame,
 * caption, menu or scroll bar size shows up in several tests at once.
 */
#include "host/display/display_timer.h"
#include "host/display/inspect.h"
#include "host/display/menus.h"
#include "tests/host/display_fixture.h"

namespace display_test {
namespace {

using Windows = DisplayTest;

TEST_F(Windows, FrameAndClientRectanglesConvertExactly) {
  struct Case {
    uint32_t style;
    bool menu;
    host::Rect frame;  // for the client rectangle 100,100,400,300
  } cases[] = {
      {host::kStyleOverlappedWindow, false, {96, 76, 404, 304}},
      {host::kStyleOverlappedWindow, true, {96, 56, 404, 304}},
      {host::kStyleDialogFrame, false, {97, 77, 403, 303}},  // overlapped: a caption all the same
      {host::kStylePopup | host::kStyleDialogFrame, false, {97, 97, 403, 303}},
      {host::kStylePopup | host::kStyleCaption, false, {97, 77, 403, 303}},
      {host::kStylePopup | host::kStyleBorder, false, {99, 99, 401, 301}},
      {host::kStylePopup, false, {100, 100, 400, 300}},
  };
  // The frame grows outward from the client. An overlapped window has 4 pixels on each side and a
  // 20-pixel caption: left 100 - 4 = 96, top 100 - 4 - 20 = 76. A menu bar takes 20 more, giving
  // top 56. A dialog frame or caption style uses 3 pixels, a plain border 1, and a bare popup
  // none.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.style << " menu " << c.menu);
    host::Rect frame = host::FrameRectForClient({100, 100, 400, 300}, c.style, c.menu);
    EXPECT_EQ(frame, c.frame);
    // Each case needs a bar of its own, since destroying the last window that shows a bar destroys
    // the bar too.
    host::MenuHandle bar = c.menu ? host::CreateMenuBar() : 0;
    host::WindowHandle w = Open("w", frame, c.style, 0, bar);
    ASSERT_NE(w, 0);
    EXPECT_EQ(host::WindowRect(w), frame);
    // The way back: a window opened with the computed frame must have the 300 by 200 client the
    // frame was computed from, with its origin at 100,100 on the screen.
    EXPECT_EQ(host::ClientRect(w), (host::Rect{0, 0, 300, 200}));
    EXPECT_EQ(host::ClientToScreen(w, {0, 0}), (host::Point{100, 100}));
    EXPECT_EQ(host::ScreenToClient(w, {110, 120}), (host::Point{10, 20}));
    host::DestroyWindow(w);
  }
}

TEST_F(Windows, HitTestsFindTheFrameParts) {
  host::MenuHandle bar = host::CreateMenuBar();
  // Inside the 4-pixel frame the caption covers y 104 to 123, the menu bar y 124 to 143, and the
  // vertical scroll bar x 380 to 395. Right and bottom edges are exclusive, so y 299 is the last
  // row that still hits the window.
  host::WindowHandle w = Open("w", {100, 100, 400, 300}, host::kStyleOverlappedWindow | host::kStyleVisible |
                                                           host::kStyleVScroll, 0, bar);
  struct Case {
    host::Point at;
    int32_t hit;
  } cases[] = {{{101, 150}, host::kHitLeft},        {{398, 150}, host::kHitRight},
               {{250, 100}, host::kHitTop},         {{250, 299}, host::kHitBottom},
               {{101, 101}, host::kHitTopLeft},     {{398, 298}, host::kHitBottomRight},
               {{250, 110}, host::kHitCaption},     {{390, 110}, host::kHitClose},
               {{250, 134}, host::kHitMenu},        {{390, 200}, host::kHitVScroll},
               {{250, 200}, host::kHitClient},      {{99, 150}, host::kHitNowhere}};
  for (const Case& c : cases) {
    EXPECT_EQ(host::HitTestWindow(w, c.at), c.hit) << c.at.x << "," << c.at.y;
  }
  EXPECT_EQ(host::WindowAtScreenPoint({250, 200}), w);
  EXPECT_EQ(host::WindowAtScreenPoint({50, 50}), 0);
}

TEST_F(Windows, CreationSendsCreateSizeAndMoveAndCanBeRefused) {
  host::WindowHandle w = Open("w", {10, 20, 110, 120}, host::kStylePopup);
  ASSERT_NE(w, 0);
  // The order is fixed, and all three arrive before Open returns. A bare popup has no frame, so
  // the size and position sent equal those of the rectangle passed in.
  EXPECT_EQ(Numbers(), (std::vector<uint32_t>{host::WM_CREATE, host::WM_SIZE, host::WM_MOVE}));
  EXPECT_EQ(Of(host::WM_SIZE)[0].p2, host::PackPoint(100, 100));
  EXPECT_EQ(Of(host::WM_MOVE)[0].p2, host::PackPoint(10, 20));
  // Returning -1 from WM_CREATE refuses the window, and the creator then gets handle 0.
  handlers[host::WM_CREATE] = [](host::WindowHandle, host::WParam, host::LParam) { return host::MsgResult{-1}; };
  EXPECT_EQ(Open("refused", {0, 0, 50, 50}), 0);
  // Handles count upward, so w + 1 is the number the refused window would have had; it must not
  // stay alive.
  EXPECT_FALSE(host::IsWindow(w + 1));
  // Class names compare without regard to case, so this clashes with the fixture's "Rec".
  EXPECT_FALSE(host::RegisterWindowClass({"REC", host::DefaultWindowProc, host::Brush::kNone}));
  host::WindowParams orphan;
  orphan.class_name = "Rec";
  orphan.style = host::kStyleChild;
  // A child style without a parent is refused; the second attempt below drops that style and fails
  // on the unknown class name instead.
  EXPECT_EQ(host::CreateWindow(orphan), 0);
  orphan.class_name = "nothing";
  orphan.style = 0;
  EXPECT_EQ(host::CreateWindow(orphan), 0);
}

TEST_F(Windows, MovingSendsMoveAndSize) {
  host::WindowHandle w = Open("w", {100, 100, 400, 300});
  seen.clear();
  ASSERT_TRUE(host::MoveWindow(w, {50, 60, 450, 360}, false));
  ASSERT_EQ(Of(host::WM_MOVE).size(), 1u);
  // WM_MOVE carries the client origin, not the frame's: 50 + 4 = 54 and 60 + 4 + 20 = 84.
  EXPECT_EQ(Of(host::WM_MOVE)[0].p2, host::PackPoint(54, 84));
  ASSERT_EQ(Of(host::WM_SIZE).size(), 1u);
  // WM_SIZE carries the client size: 400 - 8 = 392 wide and 300 - 8 - 20 = 272 high.
  EXPECT_EQ(Of(host::WM_SIZE)[0].p2, host::PackPoint(392, 272));
  seen.clear();
  ASSERT_TRUE(host::MoveWindow(w, {60, 60, 460, 360}, false));  // same size
  EXPECT_EQ(Numbers(), (std::vector<uint32_t>{host::WM_MOVE}));
}

TEST_F(Windows, ScrollBarsTakeTheirWidthFromTheClient) {
  host::WindowHandle w = Open("w", {0, 0, 300, 200}, host::kStyleOverlappedWindow | host::kStyleVScroll);
  // Taken while the vertical bar is shown, so later checks add 16 when it hides and expect this
  // width again when it returns.
  host::Rect client = host::ClientRect(w);
  int32_t lo = -1, hi = -1;
  ASSERT_TRUE(host::GetScrollRange(w, host::kVerticalBar, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  EXPECT_TRUE(host::ScrollBarShown(w, host::kVerticalBar));
  seen.clear();
  ASSERT_TRUE(host::SetScrollRange(w, host::kVerticalBar, 5, 5));  // an empty range hides the bar
  EXPECT_FALSE(host::ScrollBarShown(w, host::kVerticalBar));
  EXPECT_EQ(host::ClientRect(w).right, client.right + 16);
  ASSERT_EQ(Of(host::WM_SIZE).size(), 1u);
  EXPECT_EQ(Of(host::WM_SIZE)[0].p2, host::PackPoint(client.right + 16, client.bottom));
  ASSERT_TRUE(host::SetScrollRange(w, host::kVerticalBar, 0, 50));
  EXPECT_TRUE(host::ScrollBarShown(w, host::kVerticalBar));
  // The call returns the previous position. That is 5 because the range 5..5 pulled the position
  // there and 0..50 still contains it. The requested 80 is then clamped to the new maximum of 50.
  EXPECT_EQ(host::SetScrollPosition(w, host::kVerticalBar, 80), 5);
  EXPECT_EQ(host::ScrollPosition(w, host::kVerticalBar), 50);
  ASSERT_TRUE(host::ShowScrollBar(w, host::kHorizontalBar, true));
  EXPECT_EQ(host::ClientRect(w), (host::Rect{0, 0, client.right, client.bottom - 16}));
  // 2 names neither the horizontal nor the vertical bar.
  EXPECT_FALSE(host::ShowScrollBar(w, 2, true));
}

TEST_F(Windows, ShowingActivatesAndHidingPassesActivationOn) {
  host::WindowHandle a = Open("a", {0, 0, 100, 100});
  host::WindowHandle b = Open("b", {50, 50, 150, 150});
  std::vector<std::tuple<host::WindowHandle, host::WParam, host::LParam>> activations;
  for (const Seen& s : Of(host::WM_ACTIVATE)) activations.emplace_back(s.window, s.p1, s.p2);
  // Opening b first tells a that it loses activation, naming b as the other window, and then tells
  // b that it gains it, naming a. The first activation has no other window, hence 0.
  std::vector<std::tuple<host::WindowHandle, host::WParam, host::LParam>> expected = {
      {a, host::kActivateActive, 0}, {a, host::kActivateInactive, b}, {b, host::kActivateActive, a}};
  EXPECT_EQ(activations, expected);
  EXPECT_EQ(host::ActiveWindow(), b);
  EXPECT_EQ(host::ZOrder(), (std::vector<host::WindowHandle>{b, a}));
  // ShowWindow returns whether the window was visible before the call: true here, false for the
  // next call on the hidden b.
  EXPECT_TRUE(host::ShowWindow(b, host::ShowMode::kHide));
  EXPECT_EQ(host::ActiveWindow(), a);
  EXPECT_FALSE(host::IsWindowVisible(b));
  EXPECT_FALSE(host::ShowWindow(b, host::ShowMode::kShowNoActivate));
  EXPECT_EQ(host::ActiveWindow(), a);
  // Raising changes the stacking order alone; activation stays with a until ActivateWindow is
  // called, which also moves the focus.
  EXPECT_TRUE(host::RaiseWindow(b));
  EXPECT_EQ(host::ZOrder(), (std::vector<host::WindowHandle>{b, a}));
  EXPECT_EQ(host::ActiveWindow(), a);
  EXPECT_TRUE(host::ActivateWindow(b, host::kActivateActive));
  EXPECT_EQ(host::FocusWindow(), b);
}

TEST_F(Windows, DestroyingTakesChildrenOwnedWindowsTimersAndMessages) {
  host::WindowHandle p = Open("p", {0, 0, 200, 200});
  host::WindowHandle c = Open("c", {10, 10, 50, 50}, host::kStyleChild | host::kStyleVisible, p);
  host::WindowHandle o = Open("o", {300, 0, 400, 100}, host::kStylePopup | host::kStyleVisible, c);
  EXPECT_EQ(host::OwnerOf(o), p);  // a child cannot own: its top-level window does
  EXPECT_EQ(host::ParentOf(c), p);
  ASSERT_TRUE(host::StartTimer(c, 3, 10));
  ASSERT_TRUE(host::PostMessage(c, 0x8000, 0, 0));
  seen.clear();
  ASSERT_TRUE(host::DestroyWindow(p));
  std::vector<host::WindowHandle> destroyed;
  for (const Seen& s : Of(host::WM_DESTROY)) destroyed.push_back(s.window);
  // A window hears of its destruction before its children do, and the windows it owns come last.
  EXPECT_EQ(destroyed, (std::vector<host::WindowHandle>{p, c, o}));
  EXPECT_FALSE(host::IsWindow(p) || host::IsWindow(c) || host::IsWindow(o));
  host::PumpPendingMessages();
  // The message posted to c before the destruction is dropped with it and must not reach a
  // handler.
  EXPECT_TRUE(Of(0x8000).empty());
  EXPECT_EQ(host::DescribeWindowTree(), "");
  EXPECT_EQ(host::ActiveWindow(), 0);
}

TEST_F(Windows, AMenuBarGoesWithTheLastWindowShowingIt) {
  // Two windows share this bar, so destroying the first must leave it usable for the second.
  host::MenuHandle bar = host::CreateMenuBar();
  host::WindowHandle a = Open("a", {0, 0, 100, 100}, host::kStyleOverlappedWindow, 0, bar);
  host::WindowHandle b = Open("b", {0, 0, 100, 100}, host::kStyleOverlappedWindow, 0, bar);
  host::DestroyWindow(a);
  EXPECT_TRUE(host::IsMenu(bar));
  host::DestroyWindow(b);
  EXPECT_FALSE(host::IsMenu(bar));
}

TEST_F(Windows, TreeTextIsStable) {
  host::MenuHandle bar = host::CreateMenuBar();
  host::MenuHandle file = host::CreatePopupMenu();
  host::AppendMenuItem(file, host::StringItem("Open", 3333));
  host::AppendMenuItem(bar, host::SubmenuItem("File", file));
  // The client numbers in the text follow from this frame: 480 - 8 - 16 for the scroll bar = 456
  // wide, 320 - 8 - 20 - 20 = 272 high, starting at 40 + 4 = 44 and 40 + 4 + 40 = 84.
  host::WindowHandle main = Open("Main \"1\"", {40, 40, 520, 360},
                                 host::kStyleOverlappedWindow | host::kStyleVisible | host::kStyleVScroll, 0, bar);
  host::WindowParams button;
  button.class_name = "button";
  button.text = "OK";
  button.style = host::kStyleChild | host::kStyleVisible;
  button.x = 10;
  button.y = 10;
  button.width = 60;
  button.height = 20;
  button.parent = main;
  button.control_id = 7;
  ASSERT_NE(host::CreateWindow(button), 0);
  Open("Tool", {600, 40, 700, 140}, host::kStylePopup | host::kStyleBorder, main);
  host::SetWindowUserData(main, 0x1234);
  host::StartTimer(main, 1, 100);
  // Pumping lets the visible window paint. Tool is hidden and keeps its pending update, which is
  // why the text has an update line for it alone.
  host::PumpPendingMessages();
  EXPECT_EQ(host::DescribeWindowTree(),
            "window 1 class \"Rec\" text \"Main \\\"1\\\"\" style 0x00EF0000 visible active focus\n"
            "  frame 40,40,520,360 client 456x272 at 44,84 z 2 user 0x1234\n"
            "  vscroll 0..100 pos 0 shown\n"
            "  timer 1 every 100 ms\n"
            "  menu 1 bar\n"
            "    submenu \"File\"\n"
            "      menu 2 popup\n"
            "        item 3333 \"Open\"\n"
            "  control 2 push-button id 7 text \"OK\" rect 10,10,70,30 visible\n"
            "window 3 class \"Rec\" text \"Tool\" style 0x80800000 hidden\n"
            "  frame 600,40,700,140 client 98x98 at 601,41 z 1 owner 1\n"
            "  update 0,0,98,98 erase\n");
}

TEST_F(Windows, WindowWordsAndQueries) {
  host::WindowHandle w = Open("w", {0, 0, 200, 200});
  host::WindowHandle a = Open("a", {0, 0, 20, 20}, host::kStyleChild | host::kStyleVisible, w);
  host::WindowParams params;
  params.class_name = "edit";
  params.style = host::kStyleChild | host::kStyleVisible | host::kStyleDisabled;
  params.parent = w;
  params.control_id = 12;
  host::WindowHandle b = host::CreateWindow(params);
  // Children are listed in the order they were created.
  EXPECT_EQ(host::ChildWindows(w), (std::vector<host::WindowHandle>{a, b}));
  EXPECT_EQ(host::ChildWithId(w, 12), b);
  EXPECT_EQ(host::ChildWithId(w, 13), 0);
  EXPECT_EQ(host::ControlIdOf(b), 12);
  EXPECT_EQ(host::WindowClassName(b), "edit");
  EXPECT_FALSE(host::IsWindowEnabled(b));
  EXPECT_EQ(host::WindowStyle(b), host::kStyleChild | host::kStyleVisible | host::kStyleDisabled);
  // Returns the previous value, which is 0 for a window whose user data was never set.
  EXPECT_EQ(host::SetWindowUserData(w, 77), 0);
  EXPECT_EQ(host::WindowUserData(w), 77);
  EXPECT_TRUE(host::SetWindowText(w, "new"));
  EXPECT_EQ(host::WindowText(w), "new");
  host::SetFocus(a);
  host::SetMouseCapture(a);
  host::ShowWindow(a, host::ShowMode::kHide);  // hiding drops the focus and capture it held
  EXPECT_EQ(host::FocusWindow(), 0);
  EXPECT_EQ(host::MouseCapture(), 0);
  EXPECT_EQ(host::SetPointerShape(host::PointerShape::kWait), host::PointerShape::kArrow);
  // The default handling of the pointer over the client area puts the arrow back, undoing kWait,
  // and returns 1.
  EXPECT_EQ(host::DefaultWindowProc(w, host::WM_SETCURSOR, static_cast<host::WParam>(w), host::kHitClient), 1);
  EXPECT_EQ(host::CurrentPointerShape(), host::PointerShape::kArrow);
  EXPECT_EQ(host::ScreenSize(), (host::Size{1024, 768}));
}

}  // namespace
}  // namespace display_test
