/*
 * Checks small text helpers (sizes, Roman numerals, four-character codes, list lookup, blank
 * removal, line padding and ranges) and the access to words and bytes of an integer array. Almost
 * all of it is table-driven, with rows placed at the limits where a helper changes its form or
 * gives up.
 */
#include "runtime/text/text_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>
#include <string>

#include "runtime/text/str_codes.h"
#include "runtime/text/text_chunks.h"
#include "runtime/text/word_arrays.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::S;
using testing::Text;

// Keeps a null result apart from an empty text, which a plain conversion could blur.
std::string Shown(const Ref<Str>& s) { return s ? Text(s) : "<null>"; }

TEST(TextUtils, SizeText) {
  // Units are powers of 1024 but change at decimal limits: 999 is printed plainly, 1000 is already
  // "1K", and 150000 is "0.1M" since 150000 / 1048576 is about 0.14. INT32_MIN has no positive
  // counterpart in 32 bits and must still print as "-2.0G".
  struct Case {
    int32_t n;
    const char* text;
  } cases[] = {
      {999, "999"},         {1000, "1K"},         {99999, "97K"},        {150000, "0.1M"},
      {1500000, "1.4M"},    {12000000, "11M"},    {200000000, "0.1G"},   {2000000000, "1.9G"},
      {INT32_MAX, "2.0G"},  {-5, "-5"},           {-2000, "-2K"},        {INT32_MIN, "-2.0G"},
      {0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(SizeText(S("size "), c.n)), std::string("size ") + c.text) << c.n;
  EXPECT_EQ(Text(SizeText(nullptr, 1000)), "1K");
}

TEST(TextUtils, RomanValue) {
  // Either case is accepted, and blanks and underscores are skipped: "XL_IX" is 40 + 9. Any other
  // character, as in "X1" or "IX)", makes the whole value 0.
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"MCMXCIV", 1994}, {"mmxiv", 2014}, {"X1", 0}, {"DC", 600}, {"IV", 4}, {"XL_IX", 49},
      {"M M", 2000},     {"IX)", 0},      {"", 0},   {"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RomanValue(S(c.text)), c.value) << c.text;
}

TEST(TextUtils, FourDigitCode) {
  // A minus sign uses up one of the four places, so -999 to 9999 fit. Beyond that the digits
  // become question marks, with the sign kept.
  struct Case {
    int32_t n;
    const char* code;
  } cases[] = {{42, "0042"}, {0, "0000"}, {9999, "9999"}, {-5, "-005"}, {-999, "-999"},
               {12000, "????"}, {-1000, "-???"}};
  for (const auto& c : cases) EXPECT_EQ(FourDigitCode(c.n), PackChars4(c.code)) << c.n;
}

TEST(TextUtils, ItemIndex) {
  // Numbers start at 1, and 0 means absent. The whole item has to match: "ab" passes over "abx"
  // and is found as item 2.
  struct Case {
    const char* text;
    const char* list;
    int32_t index;
  } cases[] = {
      {"ab", "abx,ab,y", 2}, {"ab", "x,ab,y", 2}, {"AB", "ab,x,ab", 1}, {"ab", "abx,x,AB,ab", 4}, {"y", "abx,ab,y", 3},
      {"q", "abx,ab,y", 0},  {"ab", "ab", 1},     {"b", "a,b,", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(ItemIndex(S(c.text), S(c.list), ','), c.index) << c.text << " " << c.list;
}

TEST(TextUtils, CleanText) {
  // A run of blanks and tabs shrinks to one blank, and a run containing line breaks to one line
  // break. Both ends are trimmed, and if nothing remains the result is null.
  struct Case {
    const char* text;
    const char* clean;
  } cases[] = {
      {"  a  b\t\tc  ", "a b c"},
      {"a \n b", "a\nb"},
      {"a\n\n\n  \nb", "a\nb"},
      {"word", "word"},
      {"x\r\n", "x"},
      {" \t\n", "<null>"},
      {"", "<null>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(CleanText(S(c.text))), c.clean) << c.text;
}

TEST(TextUtils, LinesAndWords) {
  EXPECT_EQ(Text(LastWord(S("one two  three "))), "three");
  EXPECT_EQ(LastWord(S("   ")).get(), nullptr);
  // Line ends are added only up to the wanted count, so "a\nb" with 2 stays as it is. A null
  // padded text means that just the line count is checked.
  struct Pad {
    const char* text;
    int32_t count;
    const char* padded;
  } pads[] = {{"a", 3, "a\n\n\n"}, {"a\n", 3, "a\n\n\n"}, {"a\nb", 2, "a\nb"}, {"", 2, "\n\n"}, {"a", 12, nullptr}};
  for (const auto& p : pads) {
    Ref<Str> out = PadLines(p.count, S(p.text));
    if (p.padded != nullptr) {
      EXPECT_EQ(Text(out), p.padded) << p.text;
    }
    // Text that already has more lines than asked for is never shortened, hence the greater of the
    // two.
    EXPECT_EQ(CountLines(out.Share()), std::max(p.count, CountLines(S(p.text)))) << p.text;
  }
  // A range that ends inside the text stops before the line end, as "a" does, while one that runs
  // past the last line keeps the final line end. A negative start, or one past the text, gives
  // null.
  struct Range {
    int32_t skip, count;
    const char* lines;
  } ranges[] = {{0, 1, "a"}, {0, 9, "a\nb\nc\nd\n"}, {1, 2, "b\nc"}, {2, 5, "c\nd\n"}, {2, 2, "<null>"},
                {-1, 2, "<null>"}, {5, 6, "<null>"}};
  for (const auto& r : ranges) {
    EXPECT_EQ(Shown(LinesRange(S("a\nb\nc\nd\n"), r.skip, r.count)), r.lines) << r.skip << "," << r.count;
  }
  EXPECT_EQ(IsLetter('q'), 1);
  EXPECT_EQ(IsLetter('_'), 0);
}

TEST(WordArrays, SlicesWordsAndBytes) {
  Ref<IntArray> a = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(4, kKindWords, 0)));
  for (int32_t i = 0; i < 4; ++i) a->Data()[i] = 10 + i;
  // A count of 0 means the rest of the array, and a count that is too large is cut: 3 with 9 gives
  // just the last word. A start outside the array gives null, which leaves got empty below.
  struct Case {
    int32_t start, count;
    std::vector<int32_t> words;  // empty: null
  } cases[] = {{1, 2, {11, 12}}, {2, 0, {12, 13}}, {3, 9, {13}}, {4, 1, {}}, {-1, 1, {}}};
  for (const auto& c : cases) {
    Ref<IntArray> part = PartOfArray(a.Share(), c.start, c.count);
    std::vector<int32_t> got;
    if (part) got.assign(part->Data(), part->Data() + part->Size());
    EXPECT_EQ(got, c.words) << c.start << "," << c.count;
  }
  EXPECT_EQ(RefCount(a.get()), 1);
  EXPECT_EQ(AryWordAt(a.get(), 3), 13);
  EXPECT_EQ(AryWordAt(a.get(), 4), 0);
  EXPECT_EQ(AryWordAt(nullptr, 0), 0);
  // The array has 4 * 4 = 16 bytes, so 15 is the last one and only the low byte, 0xFF, is stored.
  // It belongs to word 3, so that word had to be read before this.
  SetAryByte(a.get(), 15, 0x1FF);
  // Byte 16 is outside: the write is dropped, and reading it below gives 0.
  SetAryByte(a.get(), 16, 7);
  EXPECT_EQ(AryByte(a.get(), 15), 0xFF);
  // The lowest byte of word 3 still holds 13, as the write above touched only its top byte.
  EXPECT_EQ(AryByte(a.get(), 12), 13);
  EXPECT_EQ(AryByte(a.get(), 16), 0);
  EXPECT_EQ(AryByte(a.get(), -1), 0);
}

}  // namespace
}  // namespace mox
