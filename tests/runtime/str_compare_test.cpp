#include "runtime/text/str_compare.h"

#include <gtest/gtest.h>

#include <cstring>

#include "string_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;

int Sign(int32_t x) { return (x > 0) - (x < 0); }

TEST(StrCompare, IgnoresCaseAndSortsEmptyLast) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"abc", "ABC", 0}, {"", "a", 1},     {"a", "", -1},    {"", "", 0},       {"abc", "abd", -1},
      {"abd", "ABC", 1}, {"ab", "abc", -1}, {"abc", "ab", 1}, {"a_", "A[", 1},  // '_' 0x5F > '[' 0x5B
      {"[", "a", 1},     // '[' 0x5B sorts after 'a' read as 'A' 0x41
  };
  for (const auto& c : cases) EXPECT_EQ(Sign(StrCompare(S(c.a), S(c.b))), c.sign) << c.a << " vs " << c.b;
  Kept a("one"), b("two");
  StrCompare(a.Give(), b.Give());
  EXPECT_EQ(a.Count(), 1);
  EXPECT_EQ(b.Count(), 1);
}

TEST(StrCompare, CompareNoCase) {
  struct Case {
    const char* a;
    int32_t alen;
    const char* b;
    int32_t blen;
    int32_t want;
  } cases[] = {
      {"\xE9\xFF", 2, "\xE9\xFF", 2, 0},       // equal high bytes
      {"\xE9", 1, "\xC9", 1, 0xE9 - 0xC9},     // no case mapping above 127
      {"b", 1, "\xE9", 1, 'B' - 0xE9},          // unsigned bytes
      {"abc", 3, "ab\0", 3, 'c'},              // a NUL in b returns a's byte
      {"abcd", 4, "ABC", 3, 'd'},              // a longer: its next byte
      {"abc", 3, "ABCD", 4, -'D'},             // b longer: minus its next byte
      {"abc", 3, "ABC\0", 4, 0},               // b's next byte is its NUL
      {"abc", -1, "", 0, 0},                   // negative lengths count as 0
      {"xyz", 2, "XYq", 2, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareNoCase(c.a, c.alen, c.b, c.blen), c.want) << c.a;
}

TEST(StrCompare, FindTextNoCase) {
  struct Case {
    const char* pat;
    int32_t plen;
    const char* text;
    int32_t want;
  } cases[] = {
      {"b", 1, "abc", 1},      {"ABC", 3, "xxabc", 2}, {"abcd", 4, "abc", -1}, {"", 0, "abc", 0},
      {"c", 1, "abc", 2},      {"cx", 2, "abc", -1},   {"b\0zz", 4, "abcde", 1},  // a NUL ends the pattern
      {"b\0zz", 4, "ab", -1},  // but the range still uses the full length
      {"\xE9", 1, "a\xC9\xE9", 2}, {"aab", 3, "aaaab", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindTextNoCase(c.pat, c.plen, c.text, static_cast<int32_t>(std::strlen(c.text))), c.want) << c.pat;
  }
}

TEST(StrCompare, CompareMappedThroughATable) {
  uint8_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
  table['b'] = 'a';  // b sorts like a
  table['z'] = 1;    // z first of all
  struct Case {
    const char* a;
    const char* b;
    int32_t want;
  } cases[] = {
      {"ab", "ab", 0}, {"ab", "aa", 0}, {"ac", "ab", 'c' - 'a'}, {"z", "a", 1 - 'a'}, {"a", "ab", -'a'},
      {"ab", "a", 'a'}, {"", "", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareMapped(c.a, c.b, table), c.want) << c.a << " vs " << c.b;
}

}  // namespace
}  // namespace mox
