/*
 * Checks how a count of seconds becomes text and how the calendar readers take it apart. Counts
 * start at 2000 Jan 1, 0:00:00, and may be negative for earlier times. The tables put their cases
 * at leap days, year ends and the limits of int32_t, where day arithmetic goes wrong first. The
 * last test builds counts with DateToSeconds and expects the readers to return the same parts.
 */
#include "runtime/format/form_date_time.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "runtime/format/str_date.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::Text;

constexpr int32_t kDay = 86400;

// The format picks the form: -1 the date, 0 date and time, 1 the time with hours, other plain
// positive values minutes and seconds only. For example, 3725 is 3600 + 2 * 60 + 5, so format 1
// gives 1:02:05 and format 2 drops the hour. The kForm constants treat the value as a plain number
// instead; with 0x13 added to kFormHexDigits, 0x13 & 15 leaves three digits.
TEST(FormDateTime, Formats) {
  struct Case {
    int32_t value;
    int32_t format;
    const char* want;
  } cases[] = {
      {0, 0, "2000 Jan 1, 0:00:00"},
      {60 * kDay, -1, "2000 Mar 1"},                 // day 60 of a leap year
      {(366 + 59) * kDay, -1, "2001 Mar 1"},         // day 59 of a common year
      {(366 + 58) * kDay, -1, "2001 Feb 28"},
      {365 * kDay + 23 * 3600 + 59 * 60 + 59, 0, "2000 Dec 31, 23:59:59"},
      {-1, 0, "1999 Dec 31, 23:59:59"},
      {3725, 2, "02:05"},
      {3725, 1, "1:02:05"},
      {3725, 77, "02:05"},                            // any other positive format
      {3725, 0x7FFFFFFF, "02:05"},
      {0x1A, kFormHexDigits + 4, "001A"},
      {0x1A, kFormHexDigits, "A"},                    // at least one digit
      {-1, kFormHexDigits + 12, "FFFFFFFF"},          // at most eight
      {0x12345678, kFormHexDigits + 0x13, "678"},     // format & 15
      {0, kFormBool, "false"},
      {-7, kFormBool, "true"},
      {7679, kFormSmart, "7679"},                     // the hex forms belong to FormInt
      {1000, kFormSmart, "1000"},
      {65536, kFormSmart, "1,0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(FormDateTime(c.value, c.format)), c.want) << c.value << " / " << c.format;
  }
}

TEST(FormDateTime, LeavesItsTextInThisThreadsBuffer) {
  // Each thread formats in a buffer of its own: texts never mix.
  auto run = [](int32_t value, const char* want, int* wrong) {
    // Many rounds give the two threads time to overlap; a shared buffer would then show the other
    // thread's date.
    for (int i = 0; i < 2000; ++i) {
      if (Text(FormDateTime(value, 0)) != want) ++*wrong;
    }
  };
  int wrong_a = 0;
  int wrong_b = 0;
  std::thread a(run, 0, "2000 Jan 1, 0:00:00", &wrong_a);
  std::thread b(run, 365 * kDay, "2000 Dec 31, 0:00:00", &wrong_b);
  // The counters are plain ints, each written by one thread, and may be read only after both
  // joins.
  a.join();
  b.join();
  EXPECT_EQ(wrong_a, 0);
  EXPECT_EQ(wrong_b, 0);
}

TEST(StrDate, CalendarReaders) {
  // The year is an offset from 2000 and the day of the year starts at 0. month_day is (month - 1)
  // * 64 + day - 1, so February 29 is 1 * 64 + 28 = 92. The 2004 case adds 1461 days, four years
  // with one leap day, and then 59 more.
  struct Case {
    int32_t s;
    int32_t day_of_year, year, month_day, hour, minute, second;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0},
      {-1, 364, -1, 11 * 64 + 30, 23, 59, 59},            // 1999-12-31 23:59:59
      {365 * kDay, 365, 0, 11 * 64 + 30, 0, 0, 0},         // 2000-12-31, the leap day counted
      {366 * kDay, 0, 1, 0, 0, 0, 0},                      // 2001-01-01
      {(1461 + 59) * kDay + 3725, 59, 4, 1 * 64 + 28, 1, 2, 5},  // 2004-02-29 01:02:05
      {INT32_MAX, 18, 68, 18, 3, 14, 7},                   // 2068-01-19 03:14:07
      {INT32_MIN, 346, -69, 11 * 64 + 12, 20, 45, 52},     // 1931-12-13 20:45:52
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DayOfYear(c.s), c.day_of_year) << c.s;
    EXPECT_EQ(Secs2Year(c.s), c.year) << c.s;
    EXPECT_EQ(Secs2MonDay(c.s), c.month_day) << c.s;
    EXPECT_EQ(HourOf(c.s), c.hour) << c.s;
    EXPECT_EQ(MinuteOf(c.s), c.minute) << c.s;
    EXPECT_EQ(SecondOf(c.s), c.second) << c.s;
  }
}

TEST(StrDate, ReadersInvertDateToSeconds) {
  for (int32_t year : {1990, 1999, 2000, 2001, 2003, 2004, 2026, 2067}) {
    for (int32_t month = 1; month <= 12; ++month) {
      // Day 28 is the last one that every month has, so no month needs a case of its own.
      for (int32_t day : {1, 28}) {
        int32_t s = DateToSeconds(year, month, day, 13, 7, 9);
        EXPECT_EQ(Secs2Year(s) + 2000, year);
        EXPECT_EQ(Secs2MonDay(s), (month - 1) * 64 + day - 1) << year << "-" << month << "-" << day;
        EXPECT_EQ(HourOf(s) * 3600 + MinuteOf(s) * 60 + SecondOf(s), 13 * 3600 + 7 * 60 + 9);
      }
    }
  }
}

}  // namespace
}  // namespace mox
