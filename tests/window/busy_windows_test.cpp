#include "window/processes/busy_windows.h"

#include <gtest/gtest.h>

#include "host/display/display_windows.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/window_props.h"
#include "virtual_clock_fixture.h"

namespace mox {
namespace {

using testing::IdleProcess;
using testing::S;
using testing::TakeEvent;
using testing::Text;

class BusyWindows : public testing::VirtualClockTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(PacifiedHead(), nullptr);
    testing::VirtualClockTest::TearDown();
  }
};

TEST_F(BusyWindows, ABusyWindowGainsADotEachStepAndIsAskedToCloseAfter33) {
  IdleProcess owner("Busy", FourCC("Ow30"));
  WindInfo* w = FrameWindow(FourCC("Ow30"), FourCC("w030"));
  SetTitleWord(w, S("Work"));
  Start_WinPacify(w);
  EXPECT_EQ(PacifiedHead(), w);
  EXPECT_EQ(w->busy & 0xFF, 4);  // the title's length before the dots
  host::AdvanceVirtualTime(700);
  EXPECT_EQ(Text(WindowTitle(w)), "Work");
  host::AdvanceVirtualTime(100);  // the first step is due 768 ms after the start
  EXPECT_EQ(Text(WindowTitle(w)), "Work ..");
  EXPECT_EQ(host::WindowText(w->handle), "Work ..");
  host::AdvanceVirtualTime(1000);  // the next step is 1536 ms later
  EXPECT_EQ(Text(WindowTitle(w)), "Work ..");
  host::AdvanceVirtualTime(600);
  EXPECT_EQ(Text(WindowTitle(w)), "Work ...");
  EXPECT_EQ(TakeEvent(owner.get()).what, 0);
  // 38 characters before a step: 34 dots more than the 4 saved.
  SetTitleWord(w, S("Work ................................."));
  host::AdvanceVirtualTime(1600);
  EXPECT_EQ(TakeEvent(owner.get()).what, FourCC("CloW"));
  host::AdvanceVirtualTime(1600);
  testing::TakenEvent again = TakeEvent(owner.get());
  EXPECT_EQ(again.what, FourCC("CloW"));
  EXPECT_EQ(again.data2, FourCC("w030"));
  UnPacifyWindow(w);
  EXPECT_EQ(Text(WindowTitle(w)), "Work");  // the dots go
  EXPECT_EQ(w->busy, 0);
  w->owner_code = 0;  // the owner's quit would ask this (joining) thread to close it
}

TEST_F(BusyWindows, StartingTwiceKeepsTheSavedLengthAndTheEndRestoresTheTitle) {
  WindInfo* a = FrameWindow(FourCC("Ow31"), FourCC("w031"));
  WindInfo* b = FrameWindow(FourCC("Ow31"), FourCC("w032"));
  SetTitleWord(a, S("Alpha"));
  SetTitleWord(b, S("Beta"));
  Start_WinPacify(a);
  Start_WinPacify(b);
  EXPECT_EQ(PacifiedHead(), b);
  int32_t busy = a->busy;
  Start_WinPacify(a);  // already busy: nothing changes
  EXPECT_EQ(a->busy, busy);
  EXPECT_EQ(PacifiedHead(), b);
  host::AdvanceVirtualTime(800);
  EXPECT_EQ(Text(WindowTitle(b)), "Beta ..");  // only the head is animated
  EXPECT_EQ(Text(WindowTitle(a)), "Alpha");
  UnPacifyWindow(a);  // from the middle of the list
  EXPECT_EQ(PacifiedHead(), b);
  EXPECT_EQ(Text(WindowTitle(a)), "Alpha");
  UnPacifyWindow(b);
  EXPECT_EQ(Text(WindowTitle(b)), "Beta");
  EXPECT_EQ(b->pacify_next, nullptr);
  // A window whose busy word was set before keeps that saved length.
  b->busy = 2;
  Start_WinPacify(b);
  EXPECT_EQ(b->busy & 0xFF, 2);
  UnPacifyWindow(b);
  EXPECT_EQ(Text(WindowTitle(b)), "Be");
}

TEST_F(BusyWindows, ClosingAWindowEndsItsBusyState) {
  WindInfo* w = FrameWindow(FourCC("Ow33"), FourCC("w033"));
  SetTitleWord(w, S("Gone"));
  Start_WinPacify(w);
  host::AdvanceVirtualTime(800);
  UnlinkWindowRec(w, 0);  // the window list's unlink ends the busy state
  EXPECT_EQ(PacifiedHead(), nullptr);
  EXPECT_EQ(Text(WindowTitle(w)), "Gone");
}

}  // namespace
}  // namespace mox
