#include "runtime/text/str_field.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "string_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;

constexpr int32_t kUnwritten = -777;

struct FieldCase {
  int32_t delimiter, n;
  std::string text;
  int32_t want, want_len;  // want_len kUnwritten: a count, out_len left alone
};

void Check(const FieldCase& c) {
  Ref<Str> s = S(c.text);
  int32_t len = kUnwritten;
  EXPECT_EQ(NthField(c.delimiter, c.n, s.get(), &len), c.want)
      << "delimiter " << c.delimiter << " n " << c.n << " text [" << c.text << "]";
  EXPECT_EQ(len, c.want_len) << "delimiter " << c.delimiter << " n " << c.n << " text [" << c.text << "]";
}

TEST(NthField, Items) {
  const FieldCase cases[] = {
      {',', 1, "a,b,", 0, 1},       {',', 2, "a,b,", 2, 1},        {',', 3, "a,b,", 4, 0},
      {',', 9, "a,b,", 4, 0},       {',', -1, "a,b,", 2, kUnwritten}, {',', -2, "a,b,", 3, kUnwritten},
      {',', 0, "a,b,", 2, kUnwritten}, {',', -1, "a,b", 2, kUnwritten}, {',', -2, "a,b", 2, kUnwritten},
      {',', 2, "a,,z", 2, 0},       {',', 3, "a,,z", 3, 1},        {',', -1, ",", 1, kUnwritten},
      {',', -2, ",", 1, kUnwritten},  // the count never exceeds the length
      {',', -5, ",,", 2, kUnwritten}, {',', INT_MIN, "a,b,", 3, kUnwritten},
      {',' + 0x80, 2, "a,b", 2, 1},   // the delimiter is taken & 0x7F
      {',', 1, " a ,b", 0, 3},       // items keep their blanks
      {'/', 2, "x\xE9/\xE9y", 3, 2},  // bytes of 128 and more are ordinary in items
  };
  for (const auto& c : cases) Check(c);
}

TEST(NthField, Words) {
  const FieldCase cases[] = {
      {0, 2, "  ab  cd ", 6, 2},   {0, 1, "  alpha   beta  ", 2, 5}, {0, 2, "  alpha   beta  ", 10, 4},
      {0, 3, "  alpha   beta  ", 16, 0}, {0, -1, "  alpha   beta  ", 2, kUnwritten},
      {0, -2, "  alpha   beta  ", 3, kUnwritten}, {0, -2, "alpha beta", 2, kUnwritten},
      {0, -1, "   ", 0, kUnwritten}, {0, 1, "   ", 3, 0},
      {0, 2, "ab\xE9" "cd", 3, 2},    // a byte of 128 or more separates words
      {0, -1, "ab\xE9\x80" "cd\x7F", 2, kUnwritten}, {0, 2, "a\tb\rc", 2, 1},
  };
  for (const auto& c : cases) Check(c);
}

TEST(NthField, LinesAndTokens) {
  const FieldCase cases[] = {
      {-2, 1, "a\r\nb", 0, 2},  // a CR stays part of the line
      {-2, 2, "a\n\nb", 2, 0},  {-2, 3, "a\n\nb", 3, 1},   {-2, -1, "a\n", 1, kUnwritten},
      {-2, -2, "a\n", 2, kUnwritten}, {-2, 2, "  a\n  b", 4, 3},  // lines keep their leading blanks
      {-2, 1, "  a\n", 0, 3},
      {-1, 2, "x1+y", 2, 1},    {-1, 3, "x1+y", 3, 1},   {-1, -1, "x1 + y", 3, kUnwritten},
      {-1, 1, " _id9+", 1, 4},  {-1, -1, "a++b", 4, kUnwritten}, {-1, 2, "a\xE9" "b", 2, 1},
      {-5, 2, "ab cd", 3, 2},   // any negative delimiter splits tokens
      {-1, -2, "ab ", 2, kUnwritten},
  };
  for (const auto& c : cases) Check(c);
}

TEST(NthField, EmptyAndNul) {
  int32_t len = kUnwritten;
  EXPECT_EQ(NthField(',', 1, nullptr, &len), 0);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(NthField(',', -1, nullptr, nullptr), 0);
  Ref<Str> s = S(std::string("a,b\0c,d", 7));  // a NUL ends the text
  EXPECT_EQ(NthField(',', -1, s.get(), nullptr), 2);
  EXPECT_EQ(NthField(',', 3, s.get(), &len), 3);
  EXPECT_EQ(len, 0);
}

TEST(NthField, BorrowsTheText) {
  Kept k("a b c");
  NthField(0, 2, k.get(), nullptr);
  EXPECT_EQ(k.Count(), 1);
}

}  // namespace
}  // namespace mox
