/*
 * Checks cutting and joining of text: replacing a range, replacing each match, finding a
 * substring, and taking what follows a delimiter. Tables cover the results, including positions
 * and counts out of range. Beside them, pointer comparisons show when a routine returns an operand
 * itself instead of a copy, and reference counts show that operands are released.
 */
#include "runtime/text/text_splice.h"

#include <gtest/gtest.h>

#include <climits>

#include "runtime/text/text_items.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;
using testing::Text;

TEST(TextSplice, SpliceText) {
  // Positions start at 0; a negative position or count acts as 0, and one past the end is cut to
  // the text. With with_delimiter set, a neighbouring delimiter goes too: the following one in
  // "a,b,c", giving "a,c", or the preceding one when the range reaches the end. INT_MAX checks
  // that position + count does not overflow, as 2 + INT_MAX does not fit in 32 bits.
  struct Case {
    const char* insert;
    int32_t pos, count;
    const char* text;
    int32_t with_delimiter;
    const char* want;
  } cases[] = {
      {"X", 1, 1, "abc", 0, "aXc"},        {"X", 0, 0, "abc", 0, "Xabc"},      {"X", 3, 0, "abc", 0, "abcX"},
      {"X", 9, 2, "abc", 0, "abcX"},       {"X", 0, 3, "abc", 0, "X"},         {"X", 0, 99, "abc", 0, "X"},
      {"X", 1, 99, "abc", 0, "aX"},        {"", 1, 1, "abc", 0, "ac"},         {"", 1, 0, "abc", 0, "abc"},
      {"X", -4, -2, "abc", 0, "Xabc"},     {"X", 1, 0, "", 0, "X"},            {"", 0, 3, "abc", 0, ""},
      {"", 2, 1, "a,b,c", 1, "a,c"},       {"", 0, 1, "a,b", 1, "b"},          {"", 2, INT_MAX, "a,b", 1, "a"},
      {"YZ", 1, 1, "abc", 0, "aYZc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(SpliceText(S(c.insert), c.pos, c.count, S(c.text), c.with_delimiter)), c.want)
        << c.insert << " at " << c.pos << "/" << c.count << " in " << c.text;
  }
  EXPECT_EQ(Text(ReplaceRange(S("--"), 1, 2, S("abcd"))), "a--d");
}

TEST(TextSplice, SpliceHandsBackOperands) {
  Kept insert("new"), text("text");
  // Nothing to insert and nothing to remove: the text itself comes back.
  Ref<Str> same = SpliceText(nullptr, 1, 0, text.Give(), 0);
  EXPECT_EQ(same.get(), text.get());
  // The range covers the whole text, so the insert is the result. Assigning it to same also drops
  // the reference to text held since the first call, hence the count of 1 below.
  same = SpliceText(insert.Give(), 0, 4, text.Give(), 0);
  EXPECT_EQ(same.get(), insert.get());
  EXPECT_EQ(text.Count(), 1);
  same = SpliceText(insert.Give(), 2, 1, text.Give(), 0);
  EXPECT_EQ(Text(same), "tenewt");
  EXPECT_EQ(insert.Count(), 1);
  EXPECT_EQ(text.Count(), 1);
}

TEST(TextSplice, ReplacAll) {
  // Matches ignore case and are taken from left to right without overlap: "aaaaa" with "aa"
  // replaced by "b" is two matches and a leftover, "bba". An empty search text matches nothing.
  struct Case {
    const char* insert;
    const char* old;
    const char* text;
    const char* want;
  } cases[] = {
      {"ab", "A", "aaa", "ababab"},  // the inserted text is not searched again
      {"x", "ab", "AbcaBab", "xcxx"}, {"", "a", "banana", "bnn"},       {"long", "o", "foo", "flonglong"},
      {"q", "", "abc", "abc"},        {"q", "abcd", "abc", "abc"},      {"", "abc", "abc", ""},
      {"aa", "aa", "aaaaa", "aaaaa"}, {"b", "aa", "aaaaa", "bba"},      {"y", "x", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(ReplacAll(S(c.insert), S(c.old), S(c.text))), c.want) << c.old << "->" << c.insert << " in " << c.text;
  }
  Kept insert("I"), old("o"), text("none");
  Ref<Str> same = ReplacAll(insert.Give(), S("z"), text.Give());
  EXPECT_EQ(same.get(), text.get());  // nothing found: the text itself
  // This assignment releases the text that same still held, so all three counts can fall back to
  // 1.
  same = ReplacAll(insert.Give(), old.Give(), text.Give());
  EXPECT_EQ(Text(same), "nIne");
  EXPECT_EQ(insert.Count(), 1);
  EXPECT_EQ(old.Count(), 1);
  EXPECT_EQ(text.Count(), 1);
}

TEST(TextSplice, OffsetOf) {
  // Offsets start at 0, case is ignored and the first match wins; -1 means not found. An empty
  // needle is found at 0, even in empty text.
  struct Case {
    const char* needle;
    const char* text;
    int32_t want;
  } cases[] = {
      {"B", "abc", 1}, {"", "abc", 0}, {"", "", 0}, {"abcd", "abc", -1}, {"x", "", -1}, {"C", "abcabc", 2},
      {"q", "abc", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(OffsetOf(S(c.needle), S(c.text)), c.want) << c.needle << " in " << c.text;
}

TEST(TextItems, AfterLast) {
  // A delimiter in the last place does not count as the last one: "a/b/" gives "b/". Only the low
  // byte of the character is used, and text without the delimiter is returned whole.
  struct Case {
    const char* text;
    int32_t ch;
    const char* want;
  } cases[] = {
      {"a/b/z", '/', "z"}, {"abc", '/', "abc"}, {"a/b/", '/', "b/"}, {"/x", '/', "x"}, {"", '/', ""},
      {"dir/file.txt", '/' + 0x100, "file.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(AfterLast(S(c.text), c.ch)), c.want) << c.text;
  Kept whole("whole");
  Ref<Str> same = AfterLast(whole.Give(), '/');
  EXPECT_EQ(same.get(), whole.get());
}

TEST(TextItems, FieldTailAndItemOffset) {
  // A positive n gives everything from item n on; a negative one gives the first -n items, so -2
  // yields "a,b". INT_MIN is listed because its negation does not fit in 32 bits; like -9, it
  // gives the whole text.
  struct Case {
    int32_t n;
    const char* want;
  } tails[] = {
      {2, "b,,d"}, {1, "a,b,,d"}, {3, ",d"}, {4, "d"}, {5, ""}, {-1, "a"}, {-2, "a,b"}, {-3, "a,b,"},
      {-9, "a,b,,d"}, {INT_MIN, "a,b,,d"}, {0, ""},
  };
  for (const auto& c : tails) EXPECT_EQ(Text(FieldTail(',', c.n, S("a,b,,d"))), c.want) << c.n;
  EXPECT_EQ(Text(FieldTail(',', 3, S("a,b,"))), "");

  // Item 3 is empty and starts at 4, item 4 at 5. Past the last item the offset is the text's
  // length, 6; zero and negative numbers give 0.
  struct Offset {
    int32_t n, want;
  } offsets[] = {{1, 0}, {2, 2}, {3, 4}, {4, 5}, {5, 6}, {0, 0}, {-3, 0}};
  for (const auto& c : offsets) EXPECT_EQ(ItemOffset(',', c.n, S("a,b,,d")), c.want) << c.n;

  Kept text("a,b");
  FieldTail(',', 2, text.Give());
  // Item 0 gives an empty result without needing the text, which must be released all the same.
  FieldTail(',', 0, text.Give());
  ItemOffset(',', 0, text.Give());
  EXPECT_EQ(text.Count(), 1);
}

}  // namespace
}  // namespace mox
