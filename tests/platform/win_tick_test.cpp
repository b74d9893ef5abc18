#include <gtest/gtest.h>

#include "host/display_timer.h"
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

TEST_F(Tick, ABusyWindowGainsADotEachStepAndIsAskedToCloseAfter33) {
  IdleProcess owner("Busy", FourCC("Ow30"));
  WindInfo* w = FrameWindow(FourCC("Ow30"), FourCC("w030"));
  SetTitleWord(w, testing::S("Work"));
  wm.busy = w;
  w->busy = 4;  // the title had 4 characters; due now
  host::AdvanceVirtualTime(100);
  EXPECT_EQ(testing::Text(WindowTitle(w)), "Work ..");
  EXPECT_EQ(host::WindowText(w->handle), "Work ..");
  host::AdvanceVirtualTime(1000);  // the next step is 1536 ms later
  EXPECT_EQ(testing::Text(WindowTitle(w)), "Work ..");
  host::AdvanceVirtualTime(600);
  EXPECT_EQ(testing::Text(WindowTitle(w)), "Work ...");
  EXPECT_EQ(TakeEvent(owner.get()).what, 0);
  // 38 characters before a step: 34 dots more than the 4 saved.
  SetTitleWord(w, testing::S("Work ................................."));
  host::AdvanceVirtualTime(1600);
  EXPECT_EQ(TakeEvent(owner.get()).what, FourCC("CloW"));
  host::AdvanceVirtualTime(1600);
  testing::TakenEvent again = TakeEvent(owner.get());
  EXPECT_EQ(again.what, FourCC("CloW"));
  EXPECT_EQ(again.data2, FourCC("w030"));
  wm.busy = nullptr;
}

}  // namespace
}  // namespace mox
