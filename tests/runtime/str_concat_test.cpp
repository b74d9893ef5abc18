/*
 * Checks joining, choosing, formatting and slicing strings, with as much attention to references
 * as to text. A routine consumes the strings it is given, and where the result equals one operand
 * it hands back that same object instead of a copy. Kept strings make this visible: the count
 * returns to 1 when a reference was released and stays at 2 while a result still holds it.
 */
#include "runtime/text/str_concat.h"

#include <gtest/gtest.h>

#include <climits>

#include "runtime/text/str_access.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;
using testing::Text;

TEST(StrConcat, StrCatTexts) {
  struct Case {
    const char* a;
    const char* b;
    const char* want;
  } cases[] = {
      {"ab", "cd", "abcd"}, {"", "cd", "cd"}, {"ab", "", "ab"}, {"", "", ""}, {"a", "bcdefghijk", "abcdefghijk"},
  };
  for (const auto& c : cases) {
    Ref<Str> r = StrCat(0x10007, S(c.a), S(c.b));
    EXPECT_EQ(Text(r), c.want) << c.a << "+" << c.b;
    // With an empty operand the result is the other string, which keeps the origin it was made
    // with, so only a real join carries the location passed in.
    if (r && *c.a != 0 && *c.b != 0) {
      EXPECT_EQ(r->origin, 0x10007u);
    }
  }
}

TEST(StrConcat, StrCatConsumesOrHandsBackAnOperand) {
  Kept a("left"), b("right");
  {
    Ref<Str> joined = StrCat(0, a.Give(), b.Give());
    EXPECT_EQ(Text(joined), "leftright");
    EXPECT_EQ(a.Count(), 1);  // both operands released
    EXPECT_EQ(b.Count(), 1);
  }
  Ref<Str> same = StrCat(0, nullptr, a.Give());
  EXPECT_EQ(same.get(), a.get());  // s itself, its reference passed through
  EXPECT_EQ(a.Count(), 2);
  // The assignment also releases the reference to a that same held, which brings its count back to
  // 1.
  same = StrCat(0, b.Give(), nullptr);
  EXPECT_EQ(same.get(), b.get());
  EXPECT_EQ(a.Count(), 1);
  EXPECT_EQ(b.Count(), 2);
}

TEST(StrConcat, TextAndStringJoins) {
  Kept s("str");
  EXPECT_EQ(Text(TextCatStr(0, "pre-", s.Give())), "pre-str");
  EXPECT_EQ(Text(StrCatText(0, s.Give(), "-post")), "str-post");
  EXPECT_EQ(s.Count(), 1);

  Ref<Str> same = TextCatStr(0, "", s.Give());
  EXPECT_EQ(same.get(), s.get());
  same = StrCatText(0, s.Give(), nullptr);
  EXPECT_EQ(same.get(), s.get());
  same.Reset();

  Ref<Str> fresh = TextCatStr(0x10009, "only", nullptr);
  EXPECT_EQ(Text(fresh), "only");
  EXPECT_EQ(fresh->origin, 0x10009u);
  EXPECT_EQ(Text(StrCatText(0, nullptr, "only")), "only");
  EXPECT_FALSE(TextCatStr(0, nullptr, nullptr));
}

// A length of 0 means up to the NUL, and a negative one adds nothing. A null pointer contributes
// nothing whatever its length, as with 5 in the third case.
TEST(StrConcat, ConcatChars) {
  struct Case {
    const char* a;
    const char* b;
    int32_t la, lb;
    const char* want;
  } cases[] = {
      {"abc", "def", 0, 0, "abcdef"}, {"abc", "def", 2, 1, "abd"},   {nullptr, "def", 5, 0, "def"},
      {"abc", nullptr, 0, 0, "abc"},  {nullptr, nullptr, 0, 0, ""}, {"", "", 0, 0, ""},
      {"abc", "def", -1, 0, "def"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(ConcatChars(0, c.a, c.b, c.la, c.lb)), c.want);
  EXPECT_FALSE(ConcatChars(0, "", nullptr, 0, 0));
}

// A nonzero selector returns the first string and 0 the second; the reference to the other is
// released.
TEST(StrConcat, PickStrReleasesTheOther) {
  Kept a("a"), b("b");
  Ref<Str> first = PickStr(1, a.Give(), b.Give());
  EXPECT_EQ(first.get(), a.get());
  EXPECT_EQ(b.Count(), 1);
  Ref<Str> second = PickStr(0, a.Give(), b.Give());
  EXPECT_EQ(second.get(), b.get());
  EXPECT_EQ(a.Count(), 2);  // kept + first
}

TEST(StrConcat, IntToStr) {
  struct Case {
    int32_t n;
    const char* want;
  } cases[] = {
      {0, "0"}, {7, "7"}, {-7, "-7"}, {1000, "1000"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(IntToStr(0, c.n)), c.want);
  EXPECT_EQ(IntToStr(0x10003, 5)->origin, 0x10003u);
  // INT_MIN has no positive counterpart in 32 bits and gives the longest text, a sign and ten
  // digits.
  EXPECT_EQ(IntToStr(0, INT_MIN)->Length(), 11);
}

TEST(StrConcat, FixStrLen) {
  char* chars = AllocStr(8, 0);
  // AllocStr returns the address of the characters, so StrOfChars is needed to get back to the
  // object that the Ref will own.
  Ref<Str> s = Ref<Str>::Adopt(StrOfChars(chars));
  chars[0] = 'h';
  chars[1] = 'i';
  // The length is recounted up to the first NUL. The test never writes chars[2], so a length of 2
  // relies on AllocStr having cleared it. The result is 1 for an empty text or a null pointer,
  // otherwise 0.
  EXPECT_EQ(FixStrLen(chars), 0);
  EXPECT_EQ(s->Length(), 2);
  chars[0] = 0;
  EXPECT_EQ(FixStrLen(chars), 1);
  EXPECT_EQ(s->Length(), 0);
  EXPECT_EQ(FixStrLen(nullptr), 1);
}

// Bytes are read as unsigned, so 0xE9 does not come back negative, and positions outside the text
// give 0.
TEST(StrAccess, StrCharAt) {
  const std::string text("ab\xE9");
  struct Case {
    int32_t pos, want;
  } cases[] = {{0, 'a'}, {1, 'b'}, {2, 0xE9}, {3, 0}, {-1, 0}, {INT_MIN, 0}};
  for (const auto& c : cases) EXPECT_EQ(StrCharAt(c.pos, S(text)), c.want) << c.pos;
  EXPECT_EQ(StrCharAt(0, nullptr), 0);
  Kept k("kept");
  StrCharAt(1, k.Give());
  EXPECT_EQ(k.Count(), 1);
}

// A negative position gives an empty result and is not moved to 0. With position 5 and length
// INT_MAX the sum would overflow, yet the result must be the one character left.
TEST(StrAccess, SubStr) {
  struct Case {
    int32_t pos, len;
    const char* want;
  } cases[] = {
      {0, 3, "abc"},  {2, 2, "cd"}, {4, 100, "ef"}, {5, INT_MAX, "f"}, {6, 1, ""},
      {-1, 2, ""},    {1, 0, ""},   {1, -3, ""},    {0, 7, "abcdef"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(SubStr(c.pos, c.len, S("abcdef"))), c.want) << c.pos << "," << c.len;
  EXPECT_FALSE(SubStr(0, 1, nullptr));
}

TEST(StrAccess, SubStrOwnership) {
  Kept k("whole");
  Ref<Str> same = SubStr(0, 5, k.Give());
  EXPECT_EQ(same.get(), k.get());  // the whole string: the reference passed becomes the result
  EXPECT_EQ(k.Count(), 2);
  same.Reset();
  Ref<Str> part = SubStr(1, 3, k.Give());
  EXPECT_EQ(Text(part), "hol");
  EXPECT_EQ(part->origin, kMarkString);
  EXPECT_EQ(k.Count(), 1);
  // The reference is consumed even when nothing is returned.
  EXPECT_FALSE(SubStr(9, 1, k.Give()));
  EXPECT_EQ(k.Count(), 1);
}

}  // namespace
}  // namespace mox
