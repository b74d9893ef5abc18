#include "grammar_lib/compile/window_manager_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "grammar_lib/compile/poll_hooks.h"
#include "grammar_lib/compile/status_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/modifier_keys.h"
#include "tests/runtime/log_recorder.h"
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
  EXPECT_EQ(PollSystemState() & static_cast<int32_t>(0xE000003Fu), static_cast<int32_t>(0x80000002u));
}

TEST_F(WindowManagerHooks, EventsThePollTookGoToTheWindowManager) {
  testing::LogRecorder log;
  Event e;
  InitObjHeader(&e, -kEventWords, kEventCode);
  e.what = FourCC("GSD!");
  PollAutoEvent(&e);  // the state dump
  EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.rfind("***** GoodStuff: ", 0) == 0; }));
}

}  // namespace
}  // namespace mox
