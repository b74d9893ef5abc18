/*
 * Runs Delay and DelayedEvt on a virtual clock that the tests step forward in 100 ms ticks.
 * Processes sleep through Delay, while DelayedEvt queues events that a later tick posts to the
 * calling process, where TakeEvent picks them up. Sleepers and waiting events share one counter,
 * SleepDelayCounter, so each test must let its delays run out before it ends.
 */
#include "window/events/delays.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "runtime/format/clock_values.h"
#include "runtime/objects/int32.h"
#include "virtual_clock_fixture.h"

namespace mox {
namespace {

using testing::Join;
using testing::StartTestProcess;
using testing::TakeEvent;
using testing::UniqueName;

class Delays : public testing::VirtualClockTest {
 protected:
  void TearDown() override {
    // A sleeper adds 1 to the counter and a waiting event subtracts 0x10000, so a leftover of
    // either kind shows here.
    EXPECT_EQ(SleepDelayCounter(), 0);
    EXPECT_EQ(DelayListHead(), nullptr);
    testing::VirtualClockTest::TearDown();
  }
  static ProcessRec* Sys() { return testing::BindSystemProcess(); }
  // Waits (without a limit: the process is about to) until a process sleeps.
  static void AwaitSleeper(int32_t sleepers) {
    while (SleepDelayCounter() != sleepers) std::this_thread::yield();
  }
};

TEST_F(Delays, NoTimeOrTheGuiThreadReturnsAtOnce) {
  std::atomic<bool> done{false};
  ProcessRec* p = StartTestProcess(UniqueName("NoDelay"), [&](ProcessRec*) {
    Delay(0);
    Delay(-5);
    done.store(true);
  });
  // Had either call slept, Join would hang, because nothing advances the clock here.
  Join(p);  // no tick ran
  EXPECT_TRUE(done.load());
  Delay(100);  // the GUI thread: its own tick would have to wake it
  EXPECT_EQ(SleepDelayCounter(), 0);
}

TEST_F(Delays, ASleeperWakesOnTheTickThatRoundsItsTimeUp) {
  struct Case {
    // tick is ms divided by 100, rounded up: 101 needs 2 ticks and 250 needs 3.
    int32_t ms, tick;
  } cases[] = {{100, 1}, {101, 2}, {1, 1}, {250, 3}, {300, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    std::atomic<bool> woke{false};
    ProcessRec* p = StartTestProcess(UniqueName("Sleeper"), [&](ProcessRec*) {
      Delay(c.ms);
      woke.store(true);
    });
    // The clock may move only once the process is asleep; a tick that ran earlier would not count
    // towards its delay, and Join below could wait forever.
    AwaitSleeper(1);
    for (int32_t tick = 1; tick < c.tick; ++tick) {
      host::AdvanceVirtualTime(100);
      EXPECT_EQ(SleepDelayCounter(), 1) << "tick " << tick;
      EXPECT_GT(p->sleep_ms.load(), 0);
    }
    host::AdvanceVirtualTime(100);
    EXPECT_EQ(SleepDelayCounter(), 0);
    EXPECT_EQ(p->sleep_ms.load(), 0);
    // The counter drops during the tick, perhaps before the woken thread has run on, so woke is
    // read only after the join.
    Join(p);
    EXPECT_TRUE(woke.load());
  }
}

TEST_F(Delays, EqualDelaysArriveInCallOrderOnePerTick) {
  DelayedEvt(FourCC("Dly1"), 1, 10, 100, 300);
  DelayedEvt(FourCC("Dly2"), 2, 20, 200, 300);
  DelayedEvt(FourCC("Dly3"), 3, 30, 300, 300);
  EXPECT_EQ(SleepDelayCounter(), -3 * 0x10000);
  host::AdvanceVirtualTime(200);
  EXPECT_EQ(TakeEvent(Sys()).what, 0);
  const char* order[] = {"Dly1", "Dly2", "Dly3"};
  for (int32_t i = 0; i < 3; ++i) {
    // All three fall due at 300 ms, but they arrive at 300, 400 and 500 ms.
    host::AdvanceVirtualTime(100);
    testing::TakenEvent e = TakeEvent(Sys());
    // FourCC takes an array of five chars, four letters and the terminator, so the pointer is cast
    // back to one.
    EXPECT_EQ(e.what, FourCC(*reinterpret_cast<const char(*)[5]>(order[i])));
    EXPECT_EQ(e.value, i + 1);
    EXPECT_EQ(e.data1, 10 * (i + 1));
    EXPECT_EQ(e.data2, 100 * (i + 1));
    EXPECT_EQ(e.sender, Sys());
    EXPECT_EQ(TakeEvent(Sys()).what, 0);  // one per tick
  }
}

TEST_F(Delays, EarlierDueTimesComeFirst) {
  DelayedEvt(FourCC("Late"), 0, 0, 0, 500);
  DelayedEvt(FourCC("Soon"), 0, 0, 0, 150);
  // 150 ms is rounded up to the tick at 200; the other event follows at 500.
  host::AdvanceVirtualTime(200);
  EXPECT_EQ(TakeEvent(Sys()).what, FourCC("Soon"));
  host::AdvanceVirtualTime(200);
  EXPECT_EQ(TakeEvent(Sys()).what, 0);
  host::AdvanceVirtualTime(100);
  EXPECT_EQ(TakeEvent(Sys()).what, FourCC("Late"));
}

TEST_F(Delays, NoDelayPostsAtOnce) {
  DelayedEvt(FourCC("Now0"), 0, 0, 0, 0);
  DelayedEvt(FourCC("Now5"), 0, 0, 0, -5);
  EXPECT_EQ(SleepDelayCounter(), 0);
  EXPECT_EQ(TakeEvent(Sys()).what, FourCC("Now0"));
  EXPECT_EQ(TakeEvent(Sys()).what, FourCC("Now5"));
}

TEST_F(Delays, AnEventDueAcrossMidnightArrivesOnTime) {
  // The start is 200 ms before midnight, so the event is due at 00:00:00.300, a smaller time of
  // day than the one it was queued at. The fourth tick reaches only 00:00:00.200.
  host::UseVirtualClock({2026, 3, 14, 6, 23, 59, 59, 800});
  DelayedEvt(FourCC("Mdnt"), 0, 0, 0, 500);
  for (int32_t tick = 1; tick <= 4; ++tick) {
    host::AdvanceVirtualTime(100);
    EXPECT_EQ(TakeEvent(Sys()).what, 0) << "tick " << tick;  // neither at once nor lost for a day
  }
  EXPECT_LT(NowMillis(), 1000);  // the day has turned
  host::AdvanceVirtualTime(100);
  EXPECT_EQ(TakeEvent(Sys()).what, FourCC("Mdnt"));
}

TEST_F(Delays, AnEventOfAnEndedProcessIsDropped) {
  ProcessRec* p = StartTestProcess(UniqueName("Gone"), [](ProcessRec*) { DelayedEvt(FourCC("Lost"), 0, 0, 0, 100); });
  Join(p);
  // The waiting event outlives its process and stays counted until the tick at which it falls due.
  EXPECT_EQ(SleepDelayCounter(), -0x10000);
  host::AdvanceVirtualTime(100);
  EXPECT_EQ(SleepDelayCounter(), 0);
  EXPECT_EQ(TakeEvent(Sys()).what, 0);
}

}  // namespace
}  // namespace mox

