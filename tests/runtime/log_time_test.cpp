/*
 * Checks the clock readings and the log's time texts against a virtual clock, so that exact
 * strings can be expected. Tim2Log either formats the current time or the moment it is given,
 * depending on the value. Stamps show minutes, seconds and tenths.
 */
#include "runtime/format/log_time.h"

#include <gtest/gtest.h>

#include "host/system/clock.h"
#include "runtime/format/clock_values.h"
#include "runtime/format/str_date.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;
using testing::Text;

// The local time stands at 2026-03-05 14:07:09.450 for each test.
class LogTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { host::UseVirtualClock({2026, 3, 5, 4, 14, 7, 9, 450}); }
  void TearDown() override { host::UseRealClock(); }
};

TEST_F(LogTimeTest, TheTwoClocks) {
  EXPECT_EQ(NowSeconds(), DateToSeconds(2026, 3, 5, 14, 7, 9));
  EXPECT_EQ(NowMillis(), (14 * 3600 + 7 * 60 + 9) * 1000 + 450);
  // 9.450 s plus 0.600 s is 10.050 s: the second moves on and 50 ms remain.
  host::AdvanceVirtualClock(600);
  EXPECT_EQ(NowSeconds(), DateToSeconds(2026, 3, 5, 14, 7, 10));
  EXPECT_EQ(NowMillis() % 1000, 50);
}

// Values -1 to 2 and 0x7FFFFFFF format the current time; a larger count such as when is itself the
// moment shown.
TEST_F(LogTimeTest, Tim2LogFormsByT) {
  int32_t when = DateToSeconds(2024, 2, 29, 8, 30, 0);
  struct Case {
    int32_t t;
    const char* want;
  } cases[] = {
      {-1, "<2026 Mar 5>"},
      {0, "<2026 Mar 5, 14:07:09>"},
      {1, "<14:07:09>"},
      {2, "<07:09>"},
      {0x7FFFFFFF, "<07:09>"},
      {when, "<2024 Feb 29, 8:30:00>"},
      {static_cast<int32_t>(0x80000000u | 3725), "<1:02:05>"},  // a time of day
  };
  for (const auto& c : cases) EXPECT_EQ(Text(Tim2Log(S("<"), c.t, S(">"))), c.want) << c.t;
}

TEST_F(LogTimeTest, StampsEndWithTenths) {
  EXPECT_EQ(Text(LogTimeStamp()), " -- 07:09.4");
  Kept prefix("at ");
  EXPECT_EQ(Text(TimeStampText(prefix.Give())), "at 07:09.4");
  EXPECT_EQ(prefix.Count(), 1);
  // 9.450 s plus 50.120 s is 59.570 s, shown as 59.5: tenths are cut, not rounded.
  host::AdvanceVirtualClock(50 * 1000 + 120);
  EXPECT_EQ(Text(LogTimeStamp()), " -- 07:59.5");
}

}  // namespace
}  // namespace mox
