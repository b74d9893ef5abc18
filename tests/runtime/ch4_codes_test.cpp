/*
 * Checks the arithmetic on four-character codes packed into one int32: blanking unprintable bytes,
 * testing whether the bytes are printable, and stepping a code to its successor. Two tables pair
 * inputs with expected results, and the last test walks the successor function from "0000" until
 * it meets "!001".
 */
#include "runtime/objects/ch4_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/objects/int32.h"

namespace mox {
namespace {

// The highest byte comes first, so 0x41424344 gives "ABCD".
std::string Chars(int32_t code) {
  auto u = static_cast<uint32_t>(code);
  return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}

// The table pins the printable range at 0x20 to 0x7E: 0x1F, 0x7F and 0x80 turn into blanks.
TEST(Ch4Codes, BlankAndPrintable) {
  struct Case {
    uint32_t code;
    uint32_t blanked;
    int32_t printable;
  } cases[] = {
      {0x41424344, 0x41424344, 1}, {0x20202020, 0x20202020, 1}, {0x7E7E7E7E, 0x7E7E7E7E, 1},
      {0x41001F44, 0x41202044, 0}, {0x7F414243, 0x20414243, 0}, {0x80FF4142, 0x20204142, 0},
      {0x00000000, 0x20202020, 0}, {0x41424380, 0x41424320, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(BlankCh4(static_cast<int32_t>(c.code))), c.blanked) << std::hex << c.code;
    EXPECT_EQ(IsCh4Code(static_cast<int32_t>(c.code)), c.printable) << std::hex << c.code;
  }
}

// A carry into a 'Z' behind the first place makes it '1' and stops, so "AZ99" gives "A100", while
// a leading 'Z' goes on to 'a'.
TEST(Ch4Codes, IncCh4Steps) {
  struct Case {
    const char* from;
    const char* to;
  } cases[] = {
      {"0000", "0001"}, {"0008", "0009"}, {"0009", "0010"}, {"0099", "0100"}, {"0999", "1000"},
      {"1234", "1235"}, {"9999", "A000"}, {"A999", "B000"}, {"Z999", "a000"}, {"z999", "!001"},
      {"A0Z9", "A010"}, {"A0B9", "A0C0"}, {"AY99", "AZ00"}, {"AZ99", "A100"}, {"main", "mai1"},
      {"@999", "A000"}, {"`999", "a000"}, {"~999", "!001"},
  };
  for (const auto& c : cases) EXPECT_EQ(Chars(IncCh4(FourCC(*reinterpret_cast<const char(*)[5]>(c.from)))), c.to) << c.from;
  EXPECT_EQ(Chars(IncCh4(0x00303030)), "0001");  // unprintable bytes count as '0'
}

TEST(Ch4Codes, IncCh4CountsThroughEveryId) {
  int32_t code = FourCC("0000");
  int32_t steps = 0;
  while (code != FourCC("!001") && steps < 100000) {
    code = IncCh4(code);
    ++steps;
  }
  // 9999 decimal ids, then 26 * 1000 upper-case and 26 * 1000 lower-case ones.
  EXPECT_EQ(steps, 9999 + 26000 + 26000 + 1);
}

}  // namespace
}  // namespace mox
