/*
 * Sets the host clock to a chosen moment and advances it by hand, so that day, year and leap-day
 * changes can be checked exactly; the real clock is held only to its order and range.
 */
#include "host/system/clock.h"

#include <gtest/gtest.h>

namespace {

class VirtualClock : public ::testing::Test {
 protected:
  // Puts the real clock back, so a virtual time set in one test does not carry into the next.
  void TearDown() override { host::UseRealClock(); }
};

TEST_F(VirtualClock, MovesOnlyWhenAdvanced) {
  host::UseVirtualClock({2026, 12, 31, 4, 23, 59, 59, 900});
  EXPECT_TRUE(host::VirtualClockActive());
  EXPECT_EQ(host::MonotonicMillis(), 0);
  EXPECT_EQ(host::MillisOfDay(), 86399900);
  host::AdvanceVirtualClock(250);
  EXPECT_EQ(host::MonotonicMillis(), 250);
  // Past midnight the time of day starts again; the monotonic count does not.
  host::LocalTime t = host::LocalNow();
  EXPECT_EQ(t.year, 2027);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.weekday, 5);
  // 86399900 + 250 = 86400150, and taking off one day of 86400000 leaves 150.
  EXPECT_EQ(host::MillisOfDay(), 150);
  host::AdvanceVirtualClock(-5);  // time never goes back
  EXPECT_EQ(host::MonotonicMillis(), 250);
}

TEST_F(VirtualClock, LeapDay) {
  host::UseVirtualClock({2028, 2, 28, 1, 12, 0, 0, 0});
  host::AdvanceVirtualClock(24 * 3600 * 1000);
  host::LocalTime t = host::LocalNow();
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
}

TEST(RealClock, MonotonicNeverGoesBack) {
  int64_t a = host::MonotonicMillis();
  int64_t b = host::MonotonicMillis();
  EXPECT_LE(a, b);
  int32_t ms = host::MillisOfDay();
  EXPECT_GE(ms, 0);
  EXPECT_LT(ms, 86400000);
}

}  // namespace
