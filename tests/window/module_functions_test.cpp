/*
 * Checks small helpers that stand alone, for bytes and numbers, packed dates, joined texts and
 * reference counts, against values worked out by hand.
 */
#include "window/requests/module_functions.h"

#include <gtest/gtest.h>

#include "runtime/objects/int32.h"
#include "runtime/text/ref_odds.h"
#include "runtime/format/str_date.h"
#include "tests/runtime/string_test_support.h"

namespace mox {
namespace {

using testing::S;
using testing::Text;

TEST(ModuleFunctions, BytesAndNumbers) {
  EXPECT_EQ(ByteSwap2(0x11223344), 0x44332211);
  EXPECT_EQ(ByteSwap2(static_cast<int32_t>(0x800000FFu)), static_cast<int32_t>(0xFF000080u));
  EXPECT_EQ(IsOdd(7), 1);
  EXPECT_EQ(IsOdd(-2), 0);
  EXPECT_EQ(Choose(1, 3, 4), 3);
  EXPECT_EQ(Choose(0, 3, 4), 4);
  EXPECT_EQ(ReturnFour(), 4);
  uint8_t bytes[2] = {0, 0};
  // Only the low byte is stored, and the address given is returned.
  EXPECT_EQ(PutByte(bytes + 1, 0x1234), bytes + 1);
  EXPECT_EQ(bytes[1], 0x34);
}

TEST(ModuleFunctions, HashMod) {
  // The key's quotient and remainder by 9901 are added before the final modulo: 9901 * 3 + 5 gives
  // 3 + 5 = 8. A key below 9901, such as 10, is only reduced by the size.
  EXPECT_EQ(HashMod(100, 9901 * 3 + 5), (3 + 5) % 100);
  EXPECT_EQ(HashMod(7, 10), 10 % 7);
  EXPECT_EQ(HashMod(0, 12345), 0);  // no division by zero
}

TEST(ModuleFunctions, DateCodes) {
  // The code holds the years since 2000 from bit 16, the month from bit 6 and the day in the low
  // six bits.
  struct Date {
    int32_t year, month, day, code;
  } dates[] = {
      {2004, 3, 1, 4 << 16 | 3 << 6 | 1},  // after the leap day
      {2000, 1, 1, 0 << 16 | 1 << 6 | 1},
      {2026, 12, 31, 26 << 16 | 12 << 6 | 31},
  };
  for (const Date& d : dates) {
    EXPECT_EQ(DateCode64(DateToSeconds(d.year, d.month, d.day, 12, 0, 0)), d.code) << d.year << "-" << d.month;
  }
}

TEST(ModuleFunctions, AppBoolPutsTrueOrFalseBetween) {
  EXPECT_EQ(Text(AppBool(S("open="), 0, S(";"))), "open=false;");
  // Any nonzero number counts as true, negative ones too.
  EXPECT_EQ(Text(AppBool(S("open="), -3, S(";"))), "open=true;");
  EXPECT_EQ(Text(AppBool(nullptr, 1, nullptr)), "true");
  EXPECT_EQ(Text(CatCTexts(0, "ab", "cd")), "abcd");
  EXPECT_EQ(Text(CatCTexts(0, nullptr, "cd")), "cd");
}

TEST(ModuleFunctions, ReferenceHelpers) {
  Ref<IntArray> a = NewIntAry(0, 1);
  ObjectHeader* raw = a.get();
  RetainObj(raw);
  EXPECT_EQ(RefCountOf2(raw), 2);
  // SameRef gives up one reference and returns the same pointer, so the count falls from 2 to 1;
  // RefRoundTrip leaves it alone.
  EXPECT_EQ(SameRef(raw, 0), raw);
  EXPECT_EQ(RefCountOf2(raw), 1);
  EXPECT_EQ(RefRoundTrip(raw), raw);
  EXPECT_EQ(RefCountOf2(raw), 1);
  RetainObj(raw);
  DropRef2(raw, 0);
  EXPECT_EQ(RefCountOf2(raw), 1);
  EXPECT_EQ(RefCountOf2(nullptr), 0);
  EXPECT_EQ(IsProcessRef(nullptr), 0);
}

}  // namespace
}  // namespace mox
