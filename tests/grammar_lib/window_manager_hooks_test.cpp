/*
 * Checks the hooks that UseWindowManager installs, which carry the status line, the state poll and
 * polled events to the window manager. The fixture installs them before each test and afterwards
 * clears them along with the status window, the modifier word and the GUI state, so that nothing
 * set in one test leaks into the next. The tests call the compile side and look for the effect on
 * the window side.
 */
#include "grammar_lib/compile/window_manager_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "grammar_lib/compile/poll_hooks.h"
#include "grammar_lib/compile/status_hook.h"
#include "host/display/display.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/modifier_keys.h"
#include "tests/runtime/log_recorder.h"
#include "window/requests/requests.h"
#include "window/widgets/status_window.h"
#include "window/windows/window_handlers.h"

namespace mox {
namespace {

class WindowManagerHooks : public ::testing::Test {
 protected:
  void SetUp() override { UseWindowManager(); }
  void TearDown() override {
    InstallStatusHooks({});
    InstallPollHooks({});
    ResetStatusWindow();
    SetModifierWord(0);
    ResetGuiState();
  }
};

TEST_F(WindowManagerHooks, TheStatusLineIsTheWindowManagersStatusWindow) {
  EXPECT_EQ(StatusObject(), nullptr);
  StatusLine(MakeStr("compiling", 0, 0));  // no display: the line has no window to go to
  // The comparison below would also hold for two nulls, so a status window must exist first.
  ASSERT_NE(StatusInstance(), nullptr);
  EXPECT_EQ(StatusObject(), StatusInstance());
  EXPECT_EQ(StatusWindowOf(StatusObject()), nullptr);
  EXPECT_FALSE(StatusWindowShown());
  EXPECT_EQ(StatusWindowOf(nullptr), nullptr);
}

TEST_F(WindowManagerHooks, ThePollReadsTheStateWordWithItsMouseButtons) {
  SetModifierWord(kModShift);
  Gui().mouse_state.store(kMouseLeftDown);
  EXPECT_EQ(PollSystemState(), GetSysState());
  // The mask keeps bits 31 to 29 and 5 to 0, so the rest of the word cannot affect the result;
  // within it just bits 31 and 1 may be set.
  EXPECT_EQ(PollSystemState() & static_cast<int32_t>(0xE000003Fu), static_cast<int32_t>(0x80000002u));
}

TEST_F(WindowManagerHooks, EventsThePollTookGoToTheWindowManager) {
  testing::LogRecorder log;
  Event e;
  InitObjHeader(&e, -kEventWords, kEventCode);
  e.what = FourCC("GSD!");
  PollAutoEvent(&e);  // the state dump
  // Searching backwards from position 0 can match only at the start of a line, so this is a prefix
  // test.
  EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.rfind("***** GoodStuff: ", 0) == 0; }));
}

// The handler is a plain function and cannot capture a local, so it counts here and the test
// zeroes the count first.
int32_t busy_requests = 0;
void CountBusyRequest(int32_t, Event* record) {
  if (record->what == FourCC("Busy")) ++busy_requests;
}

TEST_F(WindowManagerHooks, ThePollAsksTheGuiThreadForTheWaitCursor) {
  ASSERT_TRUE(host::StartDisplay({}));  // this thread runs the display: the request runs here
  ASSERT_TRUE(SetGuiRequestHandler(kReqBusyCursor, &CountBusyRequest));
  busy_requests = 0;
  PollBusyCursor();
  EXPECT_EQ(busy_requests, 1);
  // TearDown does not remove this handler, so the test does.
  SetGuiRequestHandler(kReqBusyCursor, nullptr);
  host::StopDisplay();
}

}  // namespace
}  // namespace mox
