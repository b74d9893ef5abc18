/*
 * Checks small number, bit, array and text helpers against tables of inputs and expected results.
 * The array tests fill an array with 1, 2, 3 and so on, so a word that was moved, lost or cleared
 * shows up in the comparison. Extra references held by the tests let them read the count after a
 * helper has consumed its argument.
 */
#include "runtime/text/small_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "string_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;
using testing::Text;

// Values that fit a signed 16-bit integer print in decimal, the others in hex. The hex cases show
// padding to five digits (32768 gives 0x08000), six from 0x100000, and eight for 0x1000000 and for
// negative values.
TEST(SmallUtils, NumberTexts) {
  struct Case {
    int32_t n;
    const char* want;
  } cases[] = {
      {32767, "32767"},      {32768, "0x08000"},   {0x123456, "0x123456"}, {-1, "-1"},
      {-32768, "-32768"},    {0xFFFFF, "0xFFFFF"}, {0x100000, "0x100000"}, {0x1000000, "0x01000000"},
      {-32769, "0xFFFF7FFF"}, {0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(NumText(c.n)), c.want) << c.n;
  EXPECT_EQ(Text(IntText(INT_MIN)), "-2147483648");
}

// The result is the index of the highest set bit, with the sign bit counted as bit 31: 0x10001
// gives 16, and 0 has no bit and gives -1.
TEST(SmallUtils, HighBit) {
  struct Case {
    int32_t n, want;
  } cases[] = {{1, 0}, {0x80, 7}, {0, -1}, {-1, 31}, {INT_MIN, 31}, {INT_MAX, 30}, {0x10001, 16}};
  for (const auto& c : cases) EXPECT_EQ(HighBit(c.n), c.want) << c.n;
}

// A 20-word array holding 1..20.
Ref<IntArray> Numbered(int32_t words) {
  auto* a = static_cast<IntArray*>(NewObj(words, kKindWords, 0));
  for (int32_t i = 0; i < words; ++i) a->Data()[i] = i + 1;
  return Ref<IntArray>::Adopt(a);
}

std::vector<int32_t> Words(const IntArray* a) { return {a->Data(), a->Data() + a->Size()}; }

TEST(SmallUtils, SizeIntAry) {
  struct Case {
    int32_t n;
    bool same;                  // the same array comes back
    int32_t size, kept, zeros;  // size; words 1..kept kept, then zeros
  } cases[] = {
      {15, true, 20, 15, 5},      // a moderate shrink: in place, the tail zeroed
      {5, false, 5, 5, 0},        // 20 is not below max(10, 16)
      {40, false, 40, 20, 20},
      {-20, false, 20, 20, 0},    // minus the old size: a fresh copy
      {20, true, 20, 20, 0},
      {static_cast<int32_t>(0x80000000u | 30), false, 30, 0, 30},  // no copy
  };
  for (const auto& c : cases) {
    Ref<IntArray> old = Numbered(20);
    IntArray* before = old.get();
    // Keeps the old array alive after the call, so its address cannot be reused and its count can
    // still be read: 2 if it came back as the result, 1 if it was replaced.
    Ref<IntArray> keep = old.Share();
    Ref<IntArray> got = SizeIntAry(std::move(old), c.n);
    ASSERT_TRUE(got) << c.n;
    EXPECT_EQ(got.get() == before, c.same) << c.n;
    std::vector<int32_t> want;
    for (int32_t i = 0; i < c.kept; ++i) want.push_back(i + 1);
    want.resize(static_cast<size_t>(c.kept + c.zeros), 0);
    EXPECT_EQ(Words(got.get()), want) << c.n;
    EXPECT_EQ(RefCount(keep.get()), c.same ? 2 : 1) << c.n;  // replaced arrays are released
  }
  EXPECT_FALSE(SizeIntAry(nullptr, 4));
  Ref<IntArray> old = Numbered(3);
  Ref<IntArray> keep = old.Share();
  EXPECT_FALSE(SizeIntAry(std::move(old), 0));
  EXPECT_EQ(RefCount(keep.get()), 1);
}

// A count of 0 or less clears up to the end, and a count that is too large stops there. A negative
// start is moved to 0 without shortening the count, so -2,1 still clears the first word.
TEST(SmallUtils, ZeroAryRange) {
  struct Case {
    int32_t start, count;
    std::vector<int32_t> want;
  } cases[] = {
      {3, 0, {1, 2, 3, 0, 0, 0}}, {1, 2, {1, 0, 0, 4, 5, 6}}, {4, 9, {1, 2, 3, 4, 0, 0}},
      {-2, 1, {0, 2, 3, 4, 5, 6}}, {6, 0, {1, 2, 3, 4, 5, 6}}, {2, -1, {1, 2, 0, 0, 0, 0}},
      {1, INT_MAX, {1, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Ref<IntArray> a = Numbered(6);
    ZeroAryRange(a.Share(), c.start, c.count);
    EXPECT_EQ(Words(a.get()), c.want) << c.start << "," << c.count;
    EXPECT_EQ(RefCount(a.get()), 1);
  }
}

// The result is the length up to and including the last LF within the first limit characters: with
// limit 3, "a\nb\nc" gives 2.
TEST(SmallUtils, CutAtLastLF) {
  struct Case {
    const char* text;
    int32_t limit, want;
  } cases[] = {
      {"a\nb\nc", 3, 2}, {"a\nb\nc", 10, 4}, {"a\nb\nc", 0, 0}, {"abc", 3, 0}, {"", 5, 0}, {"\n", 1, 1},
      {"a\nb", -1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CutAtLastLF(S(c.text), c.limit), c.want) << c.limit;
  Kept k("x\n");
  CutAtLastLF(k.Give(), 2);
  EXPECT_EQ(k.Count(), 1);
}

TEST(SmallUtils, Constants) {
  EXPECT_EQ(VersionDate(), 0x20140305);
  EXPECT_EQ(ReturnZero(), 0);
  EXPECT_EQ(ReturnZero2(), 0);
}

}  // namespace
}  // namespace mox
