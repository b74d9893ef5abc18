/*
 * Runs window timers against a virtual clock that a test moves by hand, so tick counts and times
 * come out exact instead of depending on machine speed. Handlers placed in the fixture's table
 * answer each tick, while the recorded message numbers show how ticks interleave with posted
 * messages and paints. The last test switches to the real clock and waits for one actual tick.
 */
#include "host/display/display_timer.h"
#include "host/display/paint.h"
#include "tests/host/display_fixture.h"

namespace display_test {
namespace {

constexpr uint32_t kAfterTick = 0x8010;

class Timer : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // Half a second before midnight, so the first test's 1000 ms advance crosses into the next
    // day.
    host::UseVirtualClock({2026, 3, 1, 0, 23, 59, 59, 500});
  }
};

TEST_F(Timer, TicksEveryPeriodOnTheVirtualClock) {
  host::WindowHandle w = Open("main", {0, 0, 100, 32}, host::kStyleOverlappedWindow);
  ASSERT_TRUE(host::StartTimer(w, 1, 100));
  std::vector<int64_t> tick_times;
  handlers[host::WM_TIMER] = [&](host::WindowHandle h, host::WParam p1, host::LParam) {
    EXPECT_EQ(p1, 1u);
    tick_times.push_back(host::MonotonicMillis());
    host::PostMessage(h, kAfterTick, 0, 0);  // runs before the next tick
    return host::MsgResult{0};
  };
  EXPECT_EQ(host::AdvanceVirtualTime(1000), 10);
  EXPECT_EQ(host::MonotonicMillis(), 1000);
  std::vector<int64_t> expected;
  for (int64_t t = 100; t <= 1000; t += 100) expected.push_back(t);
  EXPECT_EQ(tick_times, expected);
  std::vector<uint32_t> order = Numbers({host::WM_CREATE, host::WM_SIZE, host::WM_MOVE});
  // Ten ticks, each followed by the message its handler posted: even places hold WM_TIMER, odd
  // ones kAfterTick.
  ASSERT_EQ(order.size(), 20u);
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i % 2 ? kAfterTick : host::WM_TIMER);
  // The last tick came at 1000, so the next is due at 1100: moving to 1050 delivers none, and
  // moving on to 1100 delivers one.
  EXPECT_EQ(host::AdvanceVirtualTime(50), 0);
  EXPECT_EQ(host::AdvanceVirtualTime(50), 1);  // past midnight: the monotonic due time still holds
}

TEST_F(Timer, APaintFromATickArrivesBeforeTheNextTick) {
  host::WindowHandle w = Open("w", {0, 0, 100, 100});
  host::PumpPendingMessages();
  ASSERT_TRUE(host::StartTimer(w, 1, 100));
  handlers[host::WM_TIMER] = [&](host::WindowHandle h, host::WParam, host::LParam) {
    host::InvalidateRect(h, nullptr, false);
    return host::MsgResult{0};
  };
  seen.clear();
  EXPECT_EQ(host::AdvanceVirtualTime(200), 2);
  EXPECT_EQ(Numbers(), (std::vector<uint32_t>{host::WM_TIMER, host::WM_PAINT, host::WM_TIMER, host::WM_PAINT}));
}

TEST_F(Timer, StoppedAndDestroyedTimersTickNoMore) {
  host::WindowHandle a = Open("a", {0, 0, 100, 100}, host::kStyleOverlappedWindow);
  host::WindowHandle b = Open("b", {0, 0, 100, 100}, host::kStyleOverlappedWindow);
  ASSERT_TRUE(host::StartTimer(a, 1, 100));
  ASSERT_TRUE(host::StartTimer(a, 2, 30));
  ASSERT_TRUE(host::StartTimer(b, 1, 100));
  EXPECT_EQ(host::AdvanceVirtualTime(100), 5);  // 30, 60, 90, then a's 1 and b's 1 at 100
  EXPECT_TRUE(host::StopTimer(a, 2));
  EXPECT_FALSE(host::StopTimer(a, 2));
  host::DestroyWindow(b);
  // With a's timer 2 stopped and b destroyed, what is left is a's timer 1, due at 200.
  EXPECT_EQ(host::AdvanceVirtualTime(100), 1);
  EXPECT_FALSE(host::StartTimer(b, 1, 100));
}

TEST_F(Timer, LateTakingCatchesUpEveryPeriod) {
  host::WindowHandle w = Open("w", {0, 0, 100, 100}, host::kStyleOverlappedWindow);
  ASSERT_TRUE(host::StartTimer(w, 7, 100));
  // This moves the clock without taking messages, so the ticks for 100, 200 and 300 are all
  // overdue when the loop starts and must not merge into one.
  host::AdvanceVirtualClock(300);
  int32_t ticks = 0;
  host::Message m;
  while (host::TakeMessage(&m)) ticks += m.message == host::WM_TIMER;
  EXPECT_EQ(ticks, 3);
}

TEST_F(Timer, RealClockTimerArrivesWhileWaiting) {
  host::UseRealClock();
  EXPECT_EQ(host::AdvanceVirtualTime(100), -1);
  host::WindowHandle w = Open("w", {0, 0, 100, 100}, host::kStyleOverlappedWindow);
  ASSERT_TRUE(host::StartTimer(w, 1, 10));
  int64_t deadline = host::MonotonicMillis() + 10000;
  // Zeroed because the loop reads the message number before anything has been taken.
  host::Message m{};
  while (m.message != host::WM_TIMER && host::MonotonicMillis() < deadline) {
    if (host::WaitMessage(1000)) host::TakeMessage(&m);
  }
  EXPECT_EQ(m.message, host::WM_TIMER);
  EXPECT_EQ(m.window, w);
}

}  // namespace
}  // namespace display_test
