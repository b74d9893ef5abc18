#include <gtest/gtest.h>

#include "host/display/display_timer.h"
#include "runtime/platform/window_props.h"
#include "win_proc_support.h"

namespace mox {
namespace {

using testing::IdleProcess;
using testing::TakeEvent;
using testing::wm;

class Tick : public testing::WinProcTest {};

TEST_F(Tick, TheMainWindowsTimerTicksEvery100Milliseconds) {
  Gui().dialog_mouse_guard.store(2);
  wm.sleepers = 1;
  EXPECT_EQ(host::AdvanceVirtualTime(400), 4);
  EXPECT_EQ(Gui().tick_count.load(), static_cast<int32_t>(0xE0000004u));
  EXPECT_EQ(Gui().dialog_mouse_guard.load(), 0);
  EXPECT_TRUE(ModifiersStale());
  // The caret every fourth tick; delayed events while a process sleeps.
  EXPECT_EQ(wm.calls, (std::vector<std::string>{"Delaying", "Delaying", "Delaying", "Carat_Blink_Chk 1", "Delaying"}));
  // The top three bits stay set when the count wraps.
  Gui().tick_count.store(-1);
  host::AdvanceVirtualTime(100);
  EXPECT_EQ(Gui().tick_count.load(), static_cast<int32_t>(0xE0000000u));
}

TEST_F(Tick, APressDealtWithIsForgottenOnceNoButtonIsDown) {
  Gui().mouse_state.store(0x80000000u | 0x8000000);
  host::AdvanceVirtualTime(100);
  EXPECT_EQ(Gui().mouse_state.load(), static_cast<int32_t>(0x80000000u | 0x8000000));
  Gui().mouse_state.store(0x8000000);
  host::AdvanceVirtualTime(100);
  EXPECT_EQ(Gui().mouse_state.load(), 0);
  EXPECT_EQ(wm.calls, std::vector<std::string>{"Clear_Hilites"});
}

TEST_F(Tick, TheSplashWaitsForAWindowThenHidesAndTellsTheMainProcess) {
  IdleProcess main_process("Main", FourCC("Mn01"));
  SetMainProcess(main_process.get());
  ShowWindow(MainWindowHandle(), host::ShowMode::kShowNoActivate);
  Gui().topmost.store(MainWindowHandle());
  MainWindowRec()->flags = 1;
  Gui().splash_countdown.store(-2);
  host::AdvanceVirtualTime(200);
  EXPECT_EQ(Gui().splash_countdown.load(), -1);  // no framework window is visible yet
  Up_Win_Cnt();
  host::AdvanceVirtualTime(100);
  EXPECT_EQ(Gui().splash_countdown.load(), 0);
  EXPECT_EQ(Gui().topmost.load(), 0);
  EXPECT_EQ(MainWindowRec()->flags, 0);
  EXPECT_FALSE(host::IsWindowVisible(MainWindowHandle()));
  EXPECT_EQ(TakeEvent(main_process.get()).what, FourCC("SplX"));
  host::AdvanceVirtualTime(100);
  EXPECT_EQ(TakeEvent(main_process.get()).what, 0);  // once
  // A countdown so negative that doubling it overflows becomes 1.
  Gui().splash_countdown.store(static_cast<int32_t>(0xA0000000u));
  host::AdvanceVirtualTime(100);
  EXPECT_EQ(Gui().splash_countdown.load(), 1);
  Down_Win_Cnt();
  while (TakeEvent(main_process.get()).what != 0) {
  }
  SetMainProcess(nullptr);
}

// The busy-title step itself is tested with the busy windows (tests/window).
TEST_F(Tick, EveryTickRunsTheBusyTitleStep) {
  host::AdvanceVirtualTime(300);
  EXPECT_EQ(wm.busy_steps, 3);
}

}  // namespace
}  // namespace mox
