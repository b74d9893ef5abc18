#include "runtime/text/parse_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "runtime/objects/int32.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;

TEST(ParseInt, CountedTexts) {
  struct Case {
    std::string text;
    int32_t want;
  } cases[] = {
      {"  42", 42},
      {"-42", -42},
      {"0x1F", 31},
      {"x1f", 31},
      {"0X1f", 31},
      {"'a'", 97},
      {"'ABCD'", FourCC("ABCD")},
      {"'AB'", FourCC("AB' ")},          // the closing quote is read as a character
      {"'AB", FourCC("AB  ")},
      {"'a", 97},                        // one character before the end
      {"\"ab\"", 0x61622220},             // a double quote always starts a code
      {"'", 0x20202020},                 // an empty code is blanks
      {"12ab", 12},
      {"12 34", 12},                     // a blank after digits stops
      {"-", 0},
      {"--5", -5},
      {"5-3", 5},
      {"1x2", 1},                        // 'x' only while nothing was read
      {"0x", 0},
      {"abc", 0},
      {"", 0},
      {"\x01\x7f 7", 0},                 // 0x7F is no blank: it stops
      {"\xe9\xe9 8", 8},                 // bytes 0x80 and above are skipped like blanks
      {"4294967295", -1},                // wraps around in 32 bits
      {"99999999999", static_cast<int32_t>(99999999999LL & 0xFFFFFFFF)},
      {"-2147483648", INT_MIN},
      {"7'x'", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToInt(S(c.text)), c.want) << c.text;
  EXPECT_EQ(StrToInt(nullptr), 0);
  EXPECT_EQ(MyParseInt(nullptr, 0), 0);
}

TEST(ParseInt, FixedFieldsScanSixteenBytes) {
  char field[32] = {};
  std::memcpy(field, "   123           456", 19);
  EXPECT_EQ(MyParseInt(field, 1), 123);
  std::memcpy(field, "               9  7", 19);  // the 9 is byte 15, the 7 lies past the field
  EXPECT_EQ(MyParseInt(field, 1), 9);
}

TEST(ParseInt, StrToIntConsumes) {
  Kept text("17");
  EXPECT_EQ(StrToInt(text.Give()), 17);
  EXPECT_EQ(ParseBool(text.Give()), 1);
  EXPECT_EQ(text.Count(), 1);
}

TEST(ParseBool, FirstSignificantCharacterDecides) {
  struct Case {
    std::string text;
    int32_t want;
  } cases[] = {
      {" ,true", 1}, {"yes", 0}, {"1", 1}, {"T", 1}, {"t", 1}, {"\xff\t,,False", 0}, {"  ", 0}, {"0", 0},
      {std::string("\0true", 5), 0},  // a NUL is no blank
  };
  for (const auto& c : cases) EXPECT_EQ(ParseBool(S(c.text)), c.want) << c.text;
  EXPECT_EQ(ParseBool(nullptr), 0);
}

}  // namespace
}  // namespace mox
