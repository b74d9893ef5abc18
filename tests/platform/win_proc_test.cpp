/*
 * Sends messages to Wind_WinProc and checks what each one causes. Some go straight to the
 * procedure, others travel through host::SendMessage, host::MoveWindow or the message queue. The
 * effects are read back from events queued for an IdleProcess whose code matches the window's
 * owner code, from the calls noted in wm.calls, and from shared state such as the modifier word
 * and the pending popup. Taking an event removes it, so the order of the TakeEvent calls is part
 * of what is checked.
 */
#include <gtest/gtest.h>

#include "host/display/input.h"
#include "host/display/keys.h"
#include "host/display/messages.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/trace_ring.h"
#include "win_proc_support.h"

namespace mox {
namespace {

using testing::IdleProcess;
using testing::TakeEvent;
using testing::wm;

std::vector<int32_t> executed;
// Answers with the request number plus one, so 2049 gives 2050 and the record shows which request
// filled it.
void RecordRequest(int32_t request, Event* record) {
  executed.push_back(request);
  record->value = request + 1;
}

class WinProc : public testing::WinProcTest {};

TEST_F(WinProc, RequestNumbers2049To2146AndOnlyThoseReachTheExecutor) {
  for (int32_t n = host::kFirstGuiRequest; n <= static_cast<int32_t>(host::kLastGuiRequest); ++n) {
    ASSERT_TRUE(SetGuiRequestHandler(n, &RecordRequest));
  }
  executed.clear();
  host::WindowHandle main_window = MainWindowHandle();
  // Both ends of the range, one number inside it, and the nearest neighbours outside, 2048 and
  // 2147.
  for (uint32_t n : {2048u, 2049u, 2100u, 2146u, 2147u}) {
    testing::StackEvent record;
    // The smallest answer RecordRequest can give here is 2050, so a 7 that is still there means no
    // handler ran.
    record.value = 7;
    host::MsgResult result = Wind_WinProc(main_window, n, 0, reinterpret_cast<host::LParam>(&record));
    EXPECT_EQ(result, 0) << n;
    bool request = n >= 2049 && n <= 2146;
    EXPECT_EQ(record.value, request ? static_cast<int32_t>(n) + 1 : 7) << n;
    EXPECT_EQ(record.state, request ? kEventSyncTaken : 0) << n;
    // The count runs on past the ring's size, so the newest entry sits at count - 1 modulo that
    // size. Numbers outside the request range are traced too.
    EXPECT_EQ(TraceRingEntry((TraceRingCount() - 1) % kTraceRingSize), static_cast<int32_t>(n));
  }
  EXPECT_EQ(executed, (std::vector<int32_t>{2049, 2100, 2146}));
  EXPECT_TRUE(host::IsWindow(main_window));
  // Takes the handlers out again, so that RecordRequest does not answer requests sent after this
  // test.
  for (int32_t n = host::kFirstGuiRequest; n <= static_cast<int32_t>(host::kLastGuiRequest); ++n) {
    SetGuiRequestHandler(n, nullptr);
  }
}

TEST_F(WinProc, CloseAsksTheOwnerAndLeavesTheWindowOpen) {
  IdleProcess owner("Owner", FourCC("Ow11"));
  WindInfo* w = FrameWindow(FourCC("Ow11"), FourCC("w001"));
  EXPECT_EQ(host::SendMessage(w->handle, host::WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(host::IsWindow(w->handle));
  testing::TakenEvent e = TakeEvent(owner.get());
  EXPECT_EQ(e.what, FourCC("CloW"));
  EXPECT_EQ(e.data2, FourCC("w001"));
  EXPECT_EQ(e.sender, SysProcess());
  // A what of 0 means the queue is empty: one close message gives exactly one event.
  EXPECT_EQ(TakeEvent(owner.get()).what, 0);
  // A window without a record gets the default handling: it goes.
  host::WindowParams plain;
  plain.class_name = ProgramName();
  host::WindowHandle other = host::CreateWindow(plain);
  host::SendMessage(other, host::WM_CLOSE, 0, 0);
  EXPECT_FALSE(host::IsWindow(other));
}

TEST_F(WinProc, AMovedWindowTakesItsNewBoundsAndTellsItsOwner) {
  IdleProcess owner("Mover", FourCC("Ow14"));
  WindInfo* w = FrameWindow(FourCC("Ow14"), FourCC("w004"));
  host::Rect frame = host::WindowRect(w->handle);
  ASSERT_TRUE(host::MoveWindow(w->handle, host::OffsetRect(frame, 30, 40), false));  // sends WM_MOVE
  // The record holds the client area's corner in screen coordinates, not the frame's, so the
  // expected values are converted from client point (0, 0).
  host::Point origin = host::ClientToScreen(w->handle, {0, 0});
  EXPECT_EQ(w->left, origin.x);
  EXPECT_EQ(w->top, origin.y);
  testing::TakenEvent e = TakeEvent(owner.get());
  EXPECT_EQ(e.what, FourCC("MovW"));
  // y goes in the upper 16 bits and x in the lower: an origin with x 130 and y 90 gives
  // 0x005A0082.
  EXPECT_EQ(e.data1, origin.y << 16 | origin.x);
  EXPECT_EQ(e.data2, FourCC("w004"));
}

TEST_F(WinProc, ModifierKeysHoldTheirBitsOtherKeysGoToTheKeyHandler) {
  host::WindowHandle h = MainWindowHandle();
  struct Case {
    int32_t key;
    int32_t bit;
  };
  const Case cases[] = {{host::kKeyShift, 0x20000},      {host::kKeyControl, 0x40000}, {host::kKeyLeftWindows, 0x100000},
                        {host::kKeyRightWindows, 0x100000}, {host::kKeyApps, 0x80000},  {host::kKeyEscape, 0x200000}};
  for (const Case& c : cases) {
    Wind_WinProc(h, host::WM_KEYDOWN, static_cast<host::WParam>(c.key), 1);
    // Comparing the whole word also shows that the key before it left no bit behind.
    EXPECT_EQ(CurrentModifierWord(), c.bit) << c.key;
    Wind_WinProc(h, host::WM_KEYUP, static_cast<host::WParam>(c.key), 1);
    EXPECT_EQ(CurrentModifierWord(), 0) << c.key;
  }
  EXPECT_TRUE(wm.calls.empty());
  // Caps Lock's bit stays while its toggle is on (the key table follows the
  // messages taken, so the keys go through the queue).
  WindInfo* w = FrameWindow(FourCC("Ow10"), FourCC("w000"));
  // The first release leaves the toggle on, so the bit stays. The second press turns the toggle
  // off, but the held key keeps the bit until it is released.
  for (int32_t press = 1; press <= 2; ++press) {
    ASSERT_TRUE(host::InjectKeyDown(host::kKeyCapsLock, w->handle));
    host::PumpPendingMessages();
    EXPECT_EQ(CurrentModifierWord() & 0x10000, 0x10000);
    ASSERT_TRUE(host::InjectKeyUp(host::kKeyCapsLock, w->handle));
    host::PumpPendingMessages();
    EXPECT_EQ(CurrentModifierWord() & 0x10000, press == 1 ? 0x10000 : 0) << press;  // toggled on, then off
  }
  wm.key_answer = 1;
  EXPECT_EQ(Wind_WinProc(h, host::WM_KEYDOWN, 'A', 1), 0);
  EXPECT_EQ(wm.calls, std::vector<std::string>{"Do_KeyDown 65"});
}

TEST_F(WinProc, APendingPopupIsAnsweredByItsLineAndEndedByOtherInput) {
  host::WindowHandle h = MainWindowHandle();
  testing::StackEvent popup;
  popup.value = static_cast<int32_t>(0x80000000u);
  popup.data2 = 1;  // open
  SetPendingPopup(&popup);
  // The character leads to a PopupDone call, yet the popup is still pending afterwards, which the
  // command further down relies on.
  Wind_WinProc(h, host::WM_CHAR, 'x', 0);
  EXPECT_EQ(wm.calls, std::vector<std::string>{"PopupDone 0"});
  Wind_WinProc(h, host::WM_EXITMENULOOP, 0, 0);
  EXPECT_EQ(popup.data2, 0);  // the menu is closed
  // Id 3330, three below 3333, answers the popup with 2. The answer also clears the pending popup,
  // so a later command is no longer taken for a popup line.
  EXPECT_EQ(Wind_WinProc(h, host::WM_COMMAND, 3333 - 3, 0), 0);
  EXPECT_EQ(popup.value, 2);
  EXPECT_EQ(PendingPopup(), nullptr);
  // Without a popup, a menu id names a command of the table.
  wm.menu_codes[1] = FourCC("Open");
  // Table ids count up from 3333: 3334 picks entry 1, while 3335 would be entry 2, which a count
  // of 2 leaves out.
  wm.menu_code_count = 2;
  IdleProcess owner("MenuOwner", FourCC("Ow12"));
  WindInfo* w = FrameWindow(FourCC("Ow12"), FourCC("w002"));
  wm.calls.clear();
  EXPECT_EQ(Wind_WinProc(w->handle, host::WM_COMMAND, 3334, 0), 0);
  EXPECT_EQ(Wind_WinProc(w->handle, host::WM_COMMAND, 3335, 0), 0);  // past the table: default
  EXPECT_EQ(wm.calls, std::vector<std::string>{"MenuDispatch " + std::to_string(FourCC("Open"))});
}

TEST_F(WinProc, ControlClicksGoToTheOwnerWithTheModifiersFirst) {
  IdleProcess owner("ClickOwner", FourCC("Ow13"));
  WindInfo* w = FrameWindow(FourCC("Ow13"), FourCC("w003"));
  host::WindowParams button;
  button.class_name = "button";
  button.style = host::kStyleChild | host::kStyleVisible;
  button.parent = w->handle;
  button.width = 40;
  button.height = 20;
  host::WindowHandle control = host::CreateWindow(button);
  // Leak hands the reference to the test, which gives it up through DeleteWidgit at the end. The
  // record carries the control's handle, which ties the command's control to this widget.
  Widgit* widget = NewWidgetRec(w, nullptr, nullptr, FourCC("Butn"), nullptr, control).Leak();
  Gui().mouse_point.store(0x00500060);
  SetModifierWord(0x20000);  // shift
  EXPECT_EQ(Wind_WinProc(w->handle, host::WM_COMMAND, 0, control), 0);
  testing::TakenEvent modk = TakeEvent(owner.get());
  EXPECT_EQ(modk.what, FourCC("ModK"));
  EXPECT_EQ(modk.value, 0x00500060);
  // The modifier bits arrive shifted down by 16: 0x20000 becomes 2.
  EXPECT_EQ(modk.data1, 2);
  testing::TakenEvent click = TakeEvent(owner.get());
  EXPECT_EQ(click.what, FourCC("Clik"));
  EXPECT_EQ(click.value, 0x00500060);
  EXPECT_EQ(click.data1, widget->id);
  EXPECT_EQ(click.data2, FourCC("w003"));
  EXPECT_EQ(Gui().press_point.load(), 0x00500060);
  // The Cancel button of the progress dialog hides it instead.
  widget->flags |= 0x20000000;
  w->widget_counter = FourCC("PrgB");
  Wind_WinProc(w->handle, host::WM_COMMAND, 0, control);
  EXPECT_EQ(wm.calls, std::vector<std::string>{"HidenDie 0"});
  // Neither ModK nor Clik was posted, so the owner does not learn of this click.
  EXPECT_EQ(TakeEvent(owner.get()).what, 0);
  DeleteWidgit(widget);
}

}  // namespace
}  // namespace mox
