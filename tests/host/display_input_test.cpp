/*
 * Injects keys, mouse actions, frame clicks and scrolls, and checks which window messages come out
 * of them. The window tests share one pattern: open a window, pump so that its start-up messages
 * pass, clear `seen`, inject, pump again, then compare what the window procedure recorded. The
 * order matters because injected keys change the key table only when their messages are taken,
 * while activation by a press happens during the injection itself. Two tests need no window: one
 * maps keys to characters from a hand-made state table, the other starts and stops the display
 * itself.
 */
#include "host/display/controls.h"
#include "host/display/input.h"
#include "host/display/keys.h"
#include "tests/host/display_fixture.h"

namespace display_test {
namespace {

using Input = DisplayTest;

// Takes and dispatches what is queued, translating keys as a message loop does.
void Loop() { host::PumpPendingMessages(); }

TEST_F(Input, KeysFeedTheKeyTableAndTranslateToCharacters) {
  host::WindowHandle w = Open("w", {0, 0, 100, 100});
  Loop();
  // Drops what opening the window recorded, so that the fixed indices into `seen` further down
  // count from the Shift press.
  seen.clear();
  ASSERT_TRUE(host::InjectKeyDown(host::kKeyShift));
  EXPECT_EQ(host::KeyState(host::kKeyShift), 0);  // not before the message is taken
  Loop();
  EXPECT_LT(host::KeyState(host::kKeyShift), 0);
  ASSERT_TRUE(host::InjectKeyDown('A'));
  ASSERT_TRUE(host::InjectKeyUp('A'));
  ASSERT_TRUE(host::InjectKeyUp(host::kKeyShift));
  // Shift is up again by now, so this A must give 'a' where the earlier one gave 'A'.
  ASSERT_TRUE(host::InjectKeyDown('A'));
  ASSERT_TRUE(host::InjectKeyDown('A'));  // held: a repeat
  Loop();
  std::vector<std::pair<uint32_t, host::WParam>> got;
  for (const Seen& s : seen) got.push_back({s.message, s.p1});
  // Each WM_CHAR comes right after its own WM_KEYDOWN, ahead of key messages that were queued
  // earlier, and Shift gives no character. The held A gives a second WM_KEYDOWN and WM_CHAR pair
  // without a WM_KEYUP between.
  std::vector<std::pair<uint32_t, host::WParam>> expected = {
      {host::WM_KEYDOWN, 0x10}, {host::WM_KEYDOWN, 'A'}, {host::WM_CHAR, 'A'}, {host::WM_KEYUP, 'A'},
      {host::WM_KEYUP, 0x10},   {host::WM_KEYDOWN, 'A'}, {host::WM_CHAR, 'a'}, {host::WM_KEYDOWN, 'A'},
      {host::WM_CHAR, 'a'}};
  EXPECT_EQ(got, expected);
  for (const Seen& s : seen) EXPECT_EQ(s.window, w);
  // The low part of p2 is the repeat count, 1 in all three checks. Bit 30 says the key was already
  // down and bit 31 that it is going up, so a release sets both, which is the 3 shifted by 30.
  EXPECT_EQ(seen[1].p2, 1);                          // first press
  EXPECT_EQ(seen[7].p2, 1 | (host::LParam{1} << 30));  // repeat: was down
  EXPECT_EQ(seen[3].p2, 1 | (host::LParam{3} << 30));  // release
  // A held key has a negative state. Only the sign is tested, since the low bit is a separate
  // toggle flag that may stay set after the release.
  EXPECT_GE(host::KeyState(host::kKeyShift), 0);
}

TEST_F(Input, CapsLockTogglesOnEachPress) {
  Open("w", {0, 0, 100, 100});
  // Presses 1, 2 and 3 must leave the low bit at 1, 0 and 1. The queue is pumped in every round
  // because the state follows the taken messages, not the injections.
  for (int32_t press = 1; press <= 3; ++press) {
    host::InjectKeyDown(host::kKeyCapsLock);
    host::InjectKeyUp(host::kKeyCapsLock);
    Loop();
    EXPECT_EQ(host::KeyState(host::kKeyCapsLock) & 1, press % 2);
  }
}

TEST(Keys, CharactersOfKeys) {
  // A `ch` of 0 means the key gives no character. Shift and Caps Lock cancel each other for
  // letters, so A with both gives 'a'. Control turns A into code 1 but leaves the digit 1 without
  // a character.
  struct Case {
    int32_t key;
    bool shift, control, caps;
    int32_t ch;
  } cases[] = {{'A', false, false, false, 'a'},  {'A', true, false, false, 'A'},
               {'A', false, false, true, 'A'},   {'A', true, false, true, 'a'},
               {'A', false, true, false, 1},     {'1', false, false, false, '1'},
               {'1', true, false, false, '!'},   {0xBA, true, false, false, ':'},
               {host::kKeyNumpad0 + 7, false, false, false, '7'},
               {host::kKeyEnter, false, false, false, 13},
               {host::kKeyF1, false, false, false, 0},
               {host::kKeySeparator, false, false, false, 0},
               {'1', false, true, false, 0}};
  for (const Case& c : cases) {
    // The table is built afresh for each case, so nothing carries over between cases. Bit 0x80
    // marks a held key and bit 0x01 a toggled one, which is why Caps Lock gets the low bit.
    uint8_t states[256] = {};
    if (c.shift) states[host::kKeyShift] = 0x80;
    if (c.control) states[host::kKeyControl] = 0x80;
    if (c.caps) states[host::kKeyCapsLock] = 0x01;
    EXPECT_EQ(host::KeyToAscii(c.key, states), c.ch) << c.key;
  }
}

TEST(Keys, KeysOptionSetsTheStartingState) {
  std::string error;
  // The key list is accepted with mixed case and with blanks around the names. This test does not
  // use the fixture, so it has to start and stop the display on its own.
  ASSERT_TRUE(host::StartDisplay({"headless", " Caps,shift , alt", {800, 600}}, &error)) << error;
  EXPECT_EQ(host::KeyState(host::kKeyCapsLock), 1);  // toggled on, not held
  EXPECT_LT(host::KeyState(host::kKeyShift), 0);
  EXPECT_LT(host::KeyState(host::kKeyAlt), 0);
  EXPECT_EQ(host::KeyState(host::kKeyControl), 0);
  EXPECT_EQ(host::ScreenSize(), (host::Size{800, 600}));
  EXPECT_FALSE(host::StartDisplay({}, &error));
  EXPECT_EQ(error, "the display is already running");
  // Without this stop the next start would be refused as already running, before the bad key name
  // could be reported.
  host::StopDisplay();
  // One unknown name rejects the whole list, even though "caps" before it is valid.
  EXPECT_FALSE(host::StartDisplay({"headless", "caps,meta", {1024, 768}}, &error));
  EXPECT_EQ(error, "unknown key in --keys: meta");
  EXPECT_FALSE(host::StartDisplay({"x11", "", {1024, 768}}, &error));
  EXPECT_FALSE(host::DisplayRunning());
}

TEST_F(Input, MousePressesCarryButtonsModifiersAndThePoint) {
  host::WindowHandle w = Open("w", {100, 100, 400, 300});
  Loop();
  seen.clear();
  host::InjectKeyDown(host::kKeyShift);
  ASSERT_TRUE(host::InjectMouse(host::MouseAction::kPress, host::MouseButton::kLeft, w, {10, 20}));
  ASSERT_TRUE(host::InjectMouse(host::MouseAction::kRelease, host::MouseButton::kLeft, w, {11, 21}));
  ASSERT_TRUE(host::InjectMouse(host::MouseAction::kDoubleClick, host::MouseButton::kRight, w, {1, 2}));
  ASSERT_TRUE(host::InjectMouse(host::MouseAction::kMove, host::MouseButton::kNone, w, {3, 4}));
  Loop();
  // The button bits in p1 describe the state after the event: the left release no longer carries
  // kMouseLeft. The right double click is never released, so the move after it still carries
  // kMouseRight. Shift stays held throughout and shows in all four.
  struct Want {
    uint32_t message;
    host::WParam p1;
    host::LParam p2;
  } want[] = {{host::WM_LBUTTONDOWN, host::kMouseLeft | host::kMouseShift, host::PackPoint(10, 20)},
              {host::WM_LBUTTONUP, host::kMouseShift, host::PackPoint(11, 21)},
              {host::WM_RBUTTONDBLCLK, host::kMouseRight | host::kMouseShift, host::PackPoint(1, 2)},
              {host::WM_MOUSEMOVE, host::kMouseRight | host::kMouseShift, host::PackPoint(3, 4)}};
  std::vector<Seen> mouse;
  for (const Seen& s : seen) {
    // The mouse message numbers are contiguous, so this range keeps the four injected events and
    // drops the Shift key and cursor messages.
    if (s.message >= host::WM_MOUSEMOVE && s.message <= host::WM_MBUTTONDBLCLK) mouse.push_back(s);
  }
  ASSERT_EQ(mouse.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(mouse[i].message, want[i].message);
    EXPECT_EQ(mouse[i].p1, want[i].p1);
    EXPECT_EQ(mouse[i].p2, want[i].p2);
  }
  std::vector<Seen> cursor = Of(host::WM_SETCURSOR);
  ASSERT_EQ(cursor.size(), 4u);
  // The low half of p2 is the hit code and the high half the mouse message that caused it. There
  // is one WM_SETCURSOR for each of the four mouse events.
  EXPECT_EQ(cursor[0].p2, host::kHitClient | (host::WM_LBUTTONDOWN << 16));
  // The client area starts 4 right of and 24 below the frame corner at (100, 100), so the last
  // move to client (3, 4) puts the pointer at screen (107, 128).
  EXPECT_EQ(host::PointerPosition(), (host::Point{100 + 4 + 3, 100 + 24 + 4}));
}

TEST_F(Input, CapturedMouseLeftOfTheClientGivesNegativePoints) {
  host::WindowHandle w = Open("w", {100, 100, 400, 300});
  Loop();
  seen.clear();
  // With the capture set, the window receives the move although the point lies outside its frame.
  host::SetMouseCapture(w);
  ASSERT_TRUE(host::InjectMouseAtScreen(host::MouseAction::kMove, host::MouseButton::kNone, {99, 120}));
  Loop();
  std::vector<Seen> moves = Of(host::WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].p2 & 0xFFFF, 0xFFFB);  // -5 in 16 bits
  // The client origin is at screen (104, 124), so (99, 120) becomes (-5, -4). Unpacking has to
  // extend the sign of each 16-bit half, or -5 would come back as 65531.
  EXPECT_EQ(host::UnpackPoint(moves[0].p2), (host::Point{-5, -4}));
  EXPECT_TRUE(Of(host::WM_SETCURSOR).empty());
}

TEST_F(Input, APressActivatesAnInactiveWindowFirst) {
  host::WindowHandle a = Open("a", {0, 0, 100, 100});
  host::WindowHandle b = Open("b", {200, 0, 300, 100});
  Loop();
  seen.clear();
  ASSERT_TRUE(host::InjectMouseAtScreen(host::MouseAction::kPress, host::MouseButton::kLeft, {50, 50}));
  // Checked before the pump: `a` is already active when the injection returns. `b` was active
  // until then, having been opened last.
  EXPECT_EQ(host::ActiveWindow(), a);
  Loop();
  ASSERT_GE(seen.size(), 4u);
  // The window losing activation hears of it first, then the clicked one, whose p1 says that a
  // click caused it. The size check above keeps these index reads in range.
  EXPECT_EQ(seen[0].window, b);
  EXPECT_EQ(seen[0].message, host::WM_ACTIVATE);
  EXPECT_EQ(seen[1].window, a);
  EXPECT_EQ(seen[1].p1, host::kActivateClick);
  EXPECT_EQ(Of(host::WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Of(host::WM_LBUTTONDOWN)[0].window, a);
}

TEST_F(Input, FrameClicksGiveFrameMessagesAndTheCloseBoxCloses) {
  host::WindowHandle w = Open("w", {100, 100, 400, 300});
  Loop();
  seen.clear();
  ASSERT_TRUE(host::InjectFrameClick(w, host::kHitCaption));
  Loop();
  std::vector<uint32_t> frame = Numbers({host::WM_SETCURSOR});
  EXPECT_EQ(frame, (std::vector<uint32_t>{host::WM_NCLBUTTONDOWN, host::WM_NCLBUTTONUP}));
  EXPECT_EQ(Of(host::WM_NCLBUTTONDOWN)[0].p1, static_cast<host::WParam>(host::kHitCaption));
  // The point is in screen coordinates: 6 right of and 14 below the frame corner, inside the 24
  // pixels above the client area.
  EXPECT_EQ(host::UnpackPoint(Of(host::WM_NCLBUTTONDOWN)[0].p2), (host::Point{106, 114}));
  EXPECT_FALSE(host::InjectFrameClick(w, host::kHitMenu));  // no menu bar
  seen.clear();
  // A click on the close box gives no WM_NCLBUTTONUP; the press leads straight to WM_CLOSE and
  // WM_DESTROY, and the handle is invalid afterwards.
  ASSERT_TRUE(host::InjectFrameClick(w, host::kHitClose));
  Loop();
  EXPECT_EQ(Numbers({host::WM_SETCURSOR}),
            (std::vector<uint32_t>{host::WM_NCLBUTTONDOWN, host::WM_CLOSE, host::WM_DESTROY}));
  EXPECT_FALSE(host::IsWindow(w));
}

TEST_F(Input, ScrollsAndDisabledWindows) {
  host::WindowHandle w = Open("w", {0, 0, 100, 100});
  Loop();
  seen.clear();
  ASSERT_TRUE(host::InjectScroll(w, host::kVerticalBar, host::kScrollThumbTrack, 42));
  ASSERT_TRUE(host::InjectScroll(w, host::kHorizontalBar, host::kScrollPageDown, 0));
  Loop();
  ASSERT_EQ(Of(host::WM_VSCROLL).size(), 1u);
  // The low half of p1 is the scroll code and the high half the thumb position, here 42. The
  // horizontal case has position 0, so its p1 is the bare code.
  EXPECT_EQ(Of(host::WM_VSCROLL)[0].p1, static_cast<host::WParam>(host::kScrollThumbTrack | (42 << 16)));
  EXPECT_EQ(Of(host::WM_HSCROLL)[0].p1, static_cast<host::WParam>(host::kScrollPageDown));
  EXPECT_TRUE(host::SetWindowEnabled(w, false));
  // A disabled window refuses mouse and key injection, both when it is named directly and when it
  // is found by screen point.
  EXPECT_FALSE(host::InjectMouse(host::MouseAction::kPress, host::MouseButton::kLeft, w, {1, 1}));
  EXPECT_FALSE(host::InjectKeyDown('A', w));
  EXPECT_FALSE(host::InjectMouseAtScreen(host::MouseAction::kPress, host::MouseButton::kLeft, {50, 50}));
  // No window covers this point; the only one ends at (100, 100).
  EXPECT_FALSE(host::InjectMouseAtScreen(host::MouseAction::kPress, host::MouseButton::kLeft, {900, 700}));
}

}  // namespace
}  // namespace display_test
