/*
 * Checks conversions between four-character codes and text, the identifier character test,
 * fixed-width hex and the conversion of dates to seconds. The code conversions put the first
 * character in the highest byte. Dates count from the start of 2000, and the wrap-around test
 * compares results as unsigned 32-bit values.
 */
#include "runtime/text/str_codes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>

#include "runtime/format/str_date.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;
using testing::Text;

// The text ends at the first zero byte, so 0x41004243 gives only "A", while blanks are kept.
TEST(StrCodes, CodeToStr) {
  struct Case {
    int32_t code;
    const char* want;
  } cases[] = {
      {0x41420000, "AB"}, {0x20202020, "    "}, {0, ""}, {0x41004243, "A"}, {0x53797321, "Sys!"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(CodeToStr(c.code)), c.want);
  EXPECT_EQ(CodeToStr(0x41424344)->origin >> 16, static_cast<uint32_t>(kModRuntime));
}

// Both take at most four characters and differ in the padding: TextToCode fills with blanks,
// PackChars4 with zeros. A null pointer gives 0 from both, but a null string gives StrToCode four
// blanks.
TEST(StrCodes, TextToCodeAndPackChars4) {
  struct Case {
    const char* text;
    int32_t code, packed;
  } cases[] = {
      {"ab", 0x61622020, 0x61620000},
      {"", 0x20202020, 0},
      {nullptr, 0, 0},
      {"Sys!", 0x53797321, 0x53797321},
      {"TEXTS", 0x54455854, 0x54455854},
      {"\xE9", static_cast<int32_t>(0xE9202020u), static_cast<int32_t>(0xE9000000u)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToCode(c.text), c.code) << (c.text ? c.text : "null");
    EXPECT_EQ(PackChars4(c.text), c.packed);
  }
  Kept s("Clik");
  EXPECT_EQ(StrToCode(s.Give()), 0x436C696B);
  EXPECT_EQ(s.Count(), 1);
  EXPECT_EQ(StrToCode(nullptr), 0x20202020);
}

TEST(StrCodes, IsIdentCharOverEveryByte) {
  for (int c = -128; c < 256; ++c) {
    // The range check must come first, because std::isalnum is undefined for most negative values.
    bool want = c >= 0 && c < 128 && (std::isalnum(c) != 0 || c == '_');
    EXPECT_EQ(IsIdentChar(c), want ? 1 : 0) << c;
  }
}

// The low digits are kept, so three digits of 0x12345678 are 678. The width is masked with 15
// first and then held between 1 and 8, which is why 0 gives one digit and 12 gives eight.
TEST(StrCodes, HexStr) {
  struct Case {
    int32_t value, digits;
    const char* want;
  } cases[] = {
      {0x1A, 4, "001A"}, {0x1A, 1, "A"}, {-1, 8, "FFFFFFFF"}, {0x12345678, 3, "678"},
      {255, 0, "F"},     {255, 12, "000000FF"}, {255, 18, "FF"},  // digits & 15 = 2
  };
  for (const auto& c : cases) EXPECT_EQ(Text(HexStr(c.value, c.digits)), c.want);
}

// For 5 March 2014 the days are 14 * 365, 4 leap days (2000, 2004, 2008, 2012), 59 for January and
// February, and 4 within March.
TEST(StrDate, DateToSeconds) {
  constexpr int32_t kDay = 86400;
  struct Case {
    int32_t y, mo, d, h, mi, s;
    int32_t want;
  } cases[] = {
      {2000, 1, 1, 0, 0, 0, 0},
      {2000, 3, 1, 0, 0, 0, 60 * kDay},
      {2000, 12, 31, 23, 59, 59, 366 * kDay - 1},
      {2001, 1, 1, 0, 0, 0, 366 * kDay},
      {2001, 3, 1, 0, 0, 0, (366 + 59) * kDay},
      {2004, 3, 1, 12, 30, 15, (4 * 365 + 1 + 60) * kDay + 12 * 3600 + 30 * 60 + 15},
      {1999, 12, 31, 0, 0, 0, -kDay},
      {2014, 3, 5, 0, 0, 0, (14 * 365 + 4 + 59 + 4) * kDay},
      {2000, 0, 1, 0, 0, 0, 0},          // month below the table: January
      {2000, 13, 1, 0, 0, 0, 335 * kDay},  // above it: December
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateToSeconds(c.y, c.mo, c.d, c.h, c.mi, c.s), c.want) << c.y << "-" << c.mo << "-" << c.d;
  }
}

TEST(StrDate, DateToSecondsWrapsAround) {
  // Far years wrap in 32 bits as the machine word does (the UBSan build checks
  // that nothing overflows a signed int on the way).
  int32_t y2100 = DateToSeconds(2100, 1, 1, 0, 0, 0);
  // The 25 leap days are those of 2000 to 2096. The product is 3155760000, too large for a signed
  // 32-bit integer, hence the unsigned comparison.
  EXPECT_EQ(static_cast<uint32_t>(y2100), (100u * 365 + 25) * 86400u);
  // The exact value modulo 2^32 (2147483647 is not a leap year).
  int64_t y = INT_MAX, big = INT_MAX;
  // (y - 2001) / 4 leaves out the leap day of 2000, so the last 31 is the 30 days before 31
  // December plus that day.
  int64_t days = (y - 2000) * 365 + (y - 2001) / 4 + 334 + 31;
  int64_t exact = days * 86400 + big * 3600 + big * 60 + big;
  EXPECT_EQ(static_cast<uint32_t>(DateToSeconds(INT_MAX, 12, 31, INT_MAX, INT_MAX, INT_MAX)),
            static_cast<uint32_t>(exact));
  DateToSeconds(INT_MIN, 1, INT_MIN, INT_MIN, INT_MIN, INT_MIN);  // must not overflow a signed int
}

}  // namespace
}  // namespace mox
