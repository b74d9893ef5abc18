/*
 * Exercises a table that gives a text an id by its characters and its category. A text is entered
 * in three steps: fninitbl begins it, fnaddtbl appends one character at a time to the pool, and
 * fnstrindex either finds an equal earlier text and drops the new one or gives it the next id.
 * Enter wraps these steps, and the tests look at the ids, at the end marks EndChars and EndStrs
 * and at the log. A table that runs full does not throw here but leaves an abort pending in
 * DeferAbort.
 */
#include "grammar_lib/tables/string_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "grammar_fixture.h"
#include "grammar_lib/tables/string_text.h"

namespace mox::testing {
namespace {

class StringTableTest : public GrammarLibTest {
 protected:
  void SetUp() override {
    GrammarLibTest::SetUp();
    ASSERT_TRUE(InitStrings());
  }
  void TearDown() override {
    // The full-table tests shrink the table, so the usual sizes are put back for the tests that
    // follow.
    SetStringTableSize(kStringPoolWords, kStringIndexWords);
    GrammarLibTest::TearDown();
  }

  // Enters the text; its id, or -1 when the table refused it.
  static int32_t Enter(const std::string& text, int32_t category = 2, int32_t k = 0) {
    if (!fninitbl()) return -1;
    for (char c : text) fnaddtbl(static_cast<unsigned char>(c));
    __int__ box{kStackRecord};
    return fnstrindex(k, category, &box) ? box.value : -1;
  }

  static std::string Text(int32_t id) {
    Ref<Str> s = StringText(id);
    return s ? std::string(s->Chars(), static_cast<size_t>(s->Length())) : std::string();
  }
  static std::string QuotedText(int32_t id) {
    Ref<Str> s = Quoted(id);
    return s ? std::string(s->Chars()) : std::string();
  }
};

TEST_F(StringTableTest, IdsAreMultiplesOf3From30SkippingTheReservedOnes) {
  std::vector<int32_t> ids;
  // Enough texts to pass the last skipped id: the text at index 11 would get 30 + 33 = 63 and gets
  // 66, and the last one gets 30 + 3 * 5459 + 3 * 5 = 16422.
  for (int32_t i = 0; i < 5460; ++i) {
    int32_t id = Enter("t" + std::to_string(i));
    ASSERT_GT(id, 0) << i;
    ids.push_back(id);
  }
  int32_t expect = 30;
  for (int32_t id : ids) {
    if (expect == 63 || expect == 255 || expect == 1023 || expect == 4095 || expect == 16383) expect += 3;
    ASSERT_EQ(id, expect);
    expect += 3;
  }
  EXPECT_GT(ids.back(), 16383);
  for (int32_t skipped : {63, 255, 1023, 4095, 16383}) {
    EXPECT_EQ(myLength(skipped), 0) << skipped;
    EXPECT_FALSE(StringText(skipped)) << skipped;
    EXPECT_EQ(StringCategory(skipped), 0) << skipped;
  }
  EXPECT_EQ(Text(ids[0]), "t0");
  EXPECT_EQ(Text(ids[11]), "t11");  // the first after the skipped 63
  EXPECT_EQ(Enter("t4000"), ids[4000]);
}

TEST_F(StringTableTest, SameTextAndCategorySameId) {
  int32_t abc = Enter("abc");
  int32_t end_chars = EndChars;
  EXPECT_EQ(abc, 30);
  EXPECT_EQ(RecentStrx, 30);
  EXPECT_EQ(Enter("abc"), abc);
  EXPECT_EQ(EndChars, end_chars);  // the second text was dropped
  // EndStrs is the next id to give: 30 is taken, and the repeat did not use up 33.
  EXPECT_EQ(EndStrs, 33);
  int32_t other = Enter("abc", 1);
  EXPECT_NE(other, abc);
  EXPECT_EQ(StringCategory(other), 1);
  EXPECT_EQ(Enter("abc", 1), other);
  EXPECT_NE(Enter("abcd"), abc);
  EXPECT_NE(Enter("ab"), abc);
}

TEST_F(StringTableTest, EquivalenceClassesMatchTexts) {
  Ref<IntArray> classes = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(256, kKindWords, 0)));
  // The array holds table 1 alone, 256 entries that map each byte to its lower case, so N and n
  // fall in one class.
  for (int32_t c = 0; c < 256; ++c) classes->Data()[c] = std::tolower(c);
  SetEquivClassTables(std::move(classes));
  // Entered in this order; each row's id is that of the row it names, or a
  // new one (-1).
  struct Case {
    const char* text;
    int32_t category;
    int32_t table;
    int32_t same_as;
  };
  // Under table 2 only length and category count. For row 18 the texts of four characters in
  // category 2 are rows 0 and 2, and the newer, row 2, is found. Row 17 is new, since no earlier
  // text of category 3 has three characters.
  const Case cases[] = {
      /* 0 */ {"name", 2, 0, -1},
      /* 1 */ {"NaME", 2, 1, 0},   // equal under table 1
      /* 2 */ {"NAME", 2, 0, -1},  // table 0 compares exactly
      /* 3 */ {"NAME", 1, 1, -1},  // another category
      /* 4 */ {"MiXeD", 2, 1, -1},
      /* 5 */ {"mixed", 2, 1, 4},  // texts entered under the table meet whatever their case
      /* 6 */ {"MIXED", 2, 1, 4},
      /* 7 */ {"MiXeD", 2, 0, 4},  // a text entered under the table is found by its own bytes
      /* 8 */ {"UPPER", 3, 0, -1},
      /* 9 */ {"UPPER", 3, 1, 8},  // an exact text is found under the table too
      /* 10 */ {"upper", 3, 1, 8},
      /* 11 */ {"Foo", 2, 1, -1},
      /* 12 */ {"Foo", 2, 0, 11},
      /* 13 */ {"fOO", 2, 1, 11},
      /* 14 */ {"fOO", 2, 0, -1},
      // Table 2 lies beyond the array: every character equals any other, so
      // the newest text of the length and category is found.
      /* 15 */ {"FOO", 2, 2, 14},
      /* 16 */ {"bar", 2, 2, 14},
      /* 17 */ {"bar", 3, 2, -1},
      /* 18 */ {"quux", 2, 2, 2},
  };
  std::vector<int32_t> ids;
  for (const Case& c : cases) {
    int32_t id = Enter(c.text, c.category, c.table);
    ASSERT_GT(id, 0) << c.text;
    if (c.same_as >= 0) {
      EXPECT_EQ(id, ids[static_cast<size_t>(c.same_as)]) << ids.size() << " " << c.text;
    } else {
      EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0) << ids.size() << " " << c.text;
      // The comparison is the oracle: a new id means no earlier text of the
      // category is equal under the table.
      for (size_t i = 0; i < ids.size(); ++i) {
        // Only texts of one category can stand for each other: row 3 has the same characters as
        // row 2 and is still new.
        if (c.table > 0 && StringCategory(ids[i]) == c.category) {
          EXPECT_FALSE(fnequalstr(c.table, id, ids[i])) << ids.size() << " " << c.text << " and row " << i;
        }
      }
    }
    ids.push_back(id);
  }
  int32_t lower = ids[0];
  EXPECT_TRUE(fnequalstr(1, lower, ids[2]));
  EXPECT_FALSE(fnequalstr(0, lower, ids[2]));
  // A negative table makes no text equal, not even to itself.
  EXPECT_FALSE(fnequalstr(-1, lower, lower));
  EXPECT_TRUE(fnequalstr(2, lower, lower));
}

TEST_F(StringTableTest, RefusedCharactersAddNothing) {
  ASSERT_TRUE(fninitbl());
  int32_t end_chars = EndChars;
  EXPECT_FALSE(fnaddtbl(0));
  EXPECT_FALSE(fnaddtbl(255));
  EXPECT_FALSE(fnaddtbl(256));  // byte 0
  EXPECT_FALSE(fnaddtbl(-1));   // byte 255
  EXPECT_EQ(EndChars, end_chars);
  // A refused character is not a full table: no abort is left pending, and the same text can go on
  // with x.
  EXPECT_EQ(DeferAbort, 0);
  EXPECT_TRUE(fnaddtbl('x'));
  EXPECT_EQ(EndChars, end_chars + 1);
}

TEST_F(StringTableTest, ReadersOfTexts) {
  int32_t ab = Enter("a-b");
  int32_t plain = Enter("a_b1");
  EXPECT_EQ(QuotedText(ab), "`a-b`");
  EXPECT_EQ(QuotedText(plain), "a_b1");
  EXPECT_EQ(myLength(ab), 3);
  // 29 and 31 are not multiples of 3, 0 and -3 lie below the first id, and EndStrs is the next id
  // to give: 36, since 30 and 33 are in use.
  for (int32_t bad : {31, 29, 0, -3, EndStrs, EndStrs + 3}) EXPECT_EQ(myLength(bad), 0) << bad;
  __int__ box{kStackRecord};
  EXPECT_TRUE(fncharat(2, ab, &box));
  EXPECT_EQ(box.value, 'b');
  EXPECT_FALSE(fncharat(3, ab, &box));
  EXPECT_FALSE(fncharat(-1, ab, &box));
  EXPECT_TRUE(fnlength(plain, &box));
  EXPECT_EQ(box.value, 4);
  EXPECT_TRUE(fnlengthref(31, &box));
  EXPECT_EQ(box.value, 0);
  LastCharacter = 0x1E9;
  EXPECT_TRUE(fncharval(&box));
  // Only the low byte is handed out: 0x1E9 & 0xFF is 0xE9.
  EXPECT_EQ(box.value, 0xE9);
  OpenOutputFile();
  SpellIt(ab, 0);
  EXPECT_EQ(OutputText(), "a-b");
  SpellIt(ab, 1);
  EXPECT_EQ(Log(), "`a-b`");
  ClearDebugChannel();
  ShowStrings();
  EXPECT_EQ(Log(), "30:2 `a-b`\n33:2 a_b1\n");  // an empty line writes nothing
  ClearDebugChannel();
  ShoStrn(plain);
  ShoStrn(31);
  EXPECT_EQ(Log(), " 33=a_b1 31");
}

TEST_F(StringTableTest, AFullPoolLeavesTheAbortPending) {
  SetStringTableSize(5, kStringIndexWords);  // texts may use offsets 1..11
  ASSERT_TRUE(InitStrings());
  ASSERT_TRUE(fninitbl());
  // The first text starts at offset 1, so eleven letters fill 1 to 11 and l is the first without a
  // place.
  for (char c : std::string("abcdefghijk")) ASSERT_TRUE(fnaddtbl(c));
  EXPECT_EQ(DeferAbort, 0);
  EXPECT_FALSE(fnaddtbl('l'));
  EXPECT_EQ(DeferAbort, 1);
  EXPECT_STREQ(PendingAbortMessage()->Chars(), "String table full");
  __int__ box{kStackRecord};
  // The letters taken before the pool ran full still make a text that can be entered.
  EXPECT_TRUE(fnstrindex(0, 2, &box));
  EXPECT_EQ(Text(box.value), "abcdefghijk");
  // Cleared so that the 1 below can only come from fninitbl, which finds no room to begin a text.
  ResetAbortState();
  EXPECT_FALSE(fninitbl());
  EXPECT_EQ(DeferAbort, 1);
}

TEST_F(StringTableTest, AFullIndexLeavesTheAbortPending) {
  SetStringTableSize(kStringPoolWords, 48);  // room for the ids 30 to 42
  ASSERT_TRUE(InitStrings());
  for (int32_t id : {30, 33, 36, 39, 42}) EXPECT_EQ(Enter("n" + std::to_string(id)), id);
  EXPECT_EQ(DeferAbort, 0);
  EXPECT_EQ(Enter("n30"), -1);  // without room for a new id nothing is looked up
  EXPECT_EQ(DeferAbort, 1);
  EXPECT_STREQ(PendingAbortMessage()->Chars(), "String table full");
  EXPECT_EQ(EndStrs, 45);
}

TEST_F(StringTableTest, WithoutATableNothingIsEnteredAndNothingPends) {
  ResetStringTable();
  EXPECT_FALSE(fninitbl());
  EXPECT_FALSE(fnaddtbl('a'));
  __int__ box{kStackRecord};
  EXPECT_FALSE(fnstrindex(0, 2, &box));
  // A missing table is not a full one: the calls fail without leaving an abort.
  EXPECT_EQ(DeferAbort, 0);
  EXPECT_EQ(myLength(30), 0);
  EXPECT_FALSE(SetStringTableSize(2, kStringIndexWords));
  EXPECT_FALSE(SetStringTableSize(kStringPoolWords, 35));
}

TEST_F(StringTableTest, Traces) {
  Debugging = 3;
  ASSERT_TRUE(fninitbl());
  EXPECT_EQ(Log(), "*initbl true (EndChars=1, EndStrs=30)\n");
  ClearDebugChannel();
  fnaddtbl('q');
  EXPECT_EQ(Log(), "`q$");
  ClearDebugChannel();
  __int__ box{kStackRecord};
  ASSERT_TRUE(fnstrindex(0, 2, &box));
  EXPECT_EQ(Log(), "`3e33a1h113o0``R30`");
  // At level 1 the steps that begin and extend a text are silent, and finding q again logs just
  // its id.
  Debugging = 1;
  ClearDebugChannel();
  EXPECT_EQ(Enter("q"), 30);
  EXPECT_EQ(Log(), "30");
}

}  // namespace
}  // namespace mox::testing
