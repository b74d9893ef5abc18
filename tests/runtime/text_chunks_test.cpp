/*
 * Checks reading, counting, replacing, inserting and deleting of words, lines, tokens and
 * delimited items. Four small dispatchers pick the routine family from a delimiter code, so one
 * table per operation covers all four families. Chunk numbers start at 1, and the tables pin down
 * what happens at 0, below it and past the last chunk. The final test follows reference counts
 * instead of text.
 */
#include "runtime/text/text_chunks.h"

#include <gtest/gtest.h>

#include <string>

#include "string_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;
using testing::Text;

// Selectors are zero or negative, so they can't collide with an item delimiter, which is a
// positive character code.
constexpr int32_t kWords = 0, kLines = -2, kTokens = -1;

// One chunk routine of each family, chosen by the delimiter (items: ch > 0).
Ref<Str> Get(int32_t d, int32_t n, Ref<Str> t) {
  if (d == kWords) return GetWord(n, std::move(t));
  if (d == kLines) return GetLine(n, std::move(t));
  if (d == kTokens) return GetToken(n, std::move(t));
  return GetItem(d, n, std::move(t));
}
// Just one branch runs, so each reference is moved once. Both the new text and the old one are
// handed over.
Ref<Str> Put(Ref<Str> x, int32_t d, int32_t n, Ref<Str> t) {
  if (d == kWords) return PutWord(std::move(x), n, std::move(t));
  if (d == kLines) return PutLine(std::move(x), n, std::move(t));
  if (d == kTokens) return PutToken(std::move(x), n, std::move(t));
  return PutItem(std::move(x), d, n, std::move(t));
}
Ref<Str> Insert(Ref<Str> x, int32_t d, int32_t n, Ref<Str> t) {
  if (d == kWords) return InsertWord(std::move(x), n, std::move(t));
  if (d == kLines) return InsertLine(std::move(x), n, std::move(t));
  if (d == kTokens) return InsertToken(std::move(x), n, std::move(t));
  return InsertItem(std::move(x), d, n, std::move(t));
}
Ref<Str> Delete(int32_t d, int32_t n, Ref<Str> t) {
  if (d == kWords) return DeleteWord(n, std::move(t));
  if (d == kLines) return DeleteLine(n, std::move(t));
  if (d == kTokens) return DeleteToken(n, std::move(t));
  return DeleteItem(d, n, std::move(t));
}

struct GetCase {
  int32_t d, n;
  const char* text;
  const char* want;
};

TEST(TextChunks, Get) {
  const GetCase cases[] = {
      {kWords, 2, "  alpha   beta  ", "beta"}, {kWords, 3, "  alpha   beta  ", ""},
      {kWords, 2, "ab\xE9" "cd", "cd"},        {kLines, 2, "a\n\nb", ""},
      {kLines, 3, "a\n\nb", "b"},              {kLines, 1, "a\r\nb", "a\r"},
      {kTokens, 2, "x1+y", "+"},              {kTokens, 1, "  x1+y", "x1"},
      {',', 3, "a,,z", "z"},                   {',', 2, "a,,z", ""},
      {',', 1, "abc", "abc"},                  {',', 0, "a,b", ""},
      {',', -1, "a,b", ""},                     {',' + 0x100, 2, "a,b", "b"},  // the low byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(Get(c.d, c.n, S(c.text))), c.want) << c.d << " #" << c.n << " of [" << c.text << "]";
  }
}

TEST(TextChunks, Count) {
  // The two kinds of count differ on an empty last chunk: "a,b," has 2 items by CountItems and 3
  // by CountItemsAll, and "a\n" has 1 line or 2. The calls run while the table is being built; the
  // loop only compares.
  struct Case {
    int32_t counted;
    int32_t want;
  } cases[] = {
      {CountWords(S("  alpha   beta  ")), 2}, {CountWords(S("ab\xE9" "cd")), 2}, {CountWords(nullptr), 0},
      {CountLines(S("a\n")), 1},              {CountLinesAll(S("a\n")), 2},     {CountLines(S("a\n\nb")), 3},
      {CountTokens(S("x1 + y")), 3},           {CountTokens(S("x1+y")), 3},       {CountItems(',', S("a,b,")), 2},
      {CountItemsAll(',', S("a,b,")), 3},      {CountItems(',', S("abc")), 1},    {CountItemsAll(',', S(",")), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.counted, c.want);
}

struct EditCase {
  int32_t d, n;
  const char* text;
  const char* insert;
  const char* want;
};

TEST(TextChunks, Put) {
  // Only the chunk is replaced, while the separators around it stay: word 1 of "  one two" keeps
  // its leading blanks, and an empty insert turns "a,b" into "a,". A number past the end appends
  // without adding a delimiter, so item 5 of "a,b" gives "a,bX".
  const EditCase cases[] = {
      {',', 2, "a,b,z", "X", "a,X,z"},     {',', 2, "a,,z", "mid", "a,mid,z"}, {',', 5, "a,b", "X", "a,bX"},
      {kWords, 1, "  one two", "1", "  1 two"}, {kWords, 3, "one two", "3", "one two3"},
      {kLines, 2, "a\nb\nc", "B", "a\nB\nc"},   {kTokens, 2, "x1+y", "-", "x1-y"},
      {',', 1, "", "first", "first"},          {',', 2, "a,b", "", "a,"},
      {',', 0, "a,b", "X", "a,b"},              // no chunk 0: unchanged
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(Put(S(c.insert), c.d, c.n, S(c.text))), c.want) << c.d << " #" << c.n << " of [" << c.text << "]";
  }
}

TEST(TextChunks, Insert) {
  const EditCase cases[] = {
      {kLines, 2, "a\nb", "new", "a\nnewb"}, {',', 1, "a,b", "X", "Xa,b"},     {',', 3, "a,b", "X", "a,bX"},
      {kWords, 2, "one two", "mid ", "one mid two"}, {kTokens, 9, "x+y", "!", "x+y!"},
      {',', -2, "a,b", "X", "a,b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(Insert(S(c.insert), c.d, c.n, S(c.text))), c.want) << c.d << " #" << c.n << " of [" << c.text << "]";
  }
}

TEST(TextChunks, Delete) {
  // An item or line goes together with one delimiter, the one after it, or the one before it when
  // it is the last: item 1 of "a,b,c" leaves "b,c" and item 3 leaves "a,b".
  const EditCase cases[] = {
      {kLines, 1, "a\nb", nullptr, "b"},       {kLines, 2, "a\nb", nullptr, "a"},
      {',', 2, "a,,z", nullptr, "a,z"},        {',', 1, "a,b,c", nullptr, "b,c"},
      {',', 3, "a,b,c", nullptr, "a,b"},       {',', 3, "a,b,", nullptr, "a,b"},  // the empty last item
      {kWords, 2, "one two three", nullptr, "one three"}, {kTokens, 2, "x1+y", nullptr, "xy"},
      {',', 1, "abc", nullptr, ""},
      // Chunks past the last one do not exist: the text stays as it is.
      {kLines, 2, "abc", nullptr, "abc"},      {',', 4, "a,b,", nullptr, "a,b,"},
      {kWords, 3, "one two", nullptr, "one two"}, {kTokens, 4, "x+y", nullptr, "x+y"},
      {kLines, 3, "a\n", nullptr, "a\n"},      {',', 0, "a,b", nullptr, "a,b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(Delete(c.d, c.n, S(c.text))), c.want) << c.d << " #" << c.n << " of [" << c.text << "]";
  }
  // Null text gives a null result, not an empty string.
  EXPECT_FALSE(DeleteLine(1, nullptr));
}

TEST(TextChunks, EachRoutineConsumesWhatItIsGiven) {
  // Give passes on a further reference while the Kept object holds one of its own. The results are
  // dropped at once, so a final count of 1 proves that each call released what it took.
  Kept text("a,b,c"), insert("X");
  Get(',', 2, text.Give());
  Put(insert.Give(), ',', 2, text.Give());
  Insert(insert.Give(), ',', 9, text.Give());
  Delete(',', 1, text.Give());
  Delete(',', 7, text.Give());  // unchanged: handed back, released by the caller here
  // Chunk 0 changes nothing, yet the unused insert must still be released.
  Put(insert.Give(), ',', 0, text.Give());
  CountItems(',', text.Give());
  EXPECT_EQ(text.Count(), 1);
  EXPECT_EQ(insert.Count(), 1);

  Kept whole("only");
  Ref<Str> same = GetItem(',', 1, whole.Give());
  EXPECT_EQ(same.get(), whole.get());  // the whole text is the chunk: no copy
  // One reference is held by whole and one by same.
  EXPECT_EQ(whole.Count(), 2);
}

}  // namespace
}  // namespace mox
