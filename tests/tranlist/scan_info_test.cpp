/*
 * Tests the scanner-information record, a no node with four children: an eq chain, an nt maximum,
 * a character set and a chain of reserved words. ntputscaninfo changes it in place, ntgetscaninfo
 * reads it from a symbol table into boxes, and ntisreservedword adds a word to the fourth child
 * when the word's characters are in the set. Trees are written and compared as text, and refused
 * input must leave the record or the boxes unchanged.
 */
#include "compiler/scanner_gen/tranlist/scan_info.h"

#include <string>
#include <utility>
#include <vector>

#include "compiler/kit/frame.h"
#include "tests/tranlist/tranlist_test_support.h"

namespace mox::testing {
namespace {

using ScanInfo = KitTest;

// The arguments of one ntputscaninfo call, with the record's text before and after it.
struct PutCase {
  const char* what;
  const char* record;
  int32_t mode;
  const char* item;
  int32_t equiv;
  int32_t count;
  const char* chars;
  const char* words;
  const char* after;  // "" when the record is refused
};

// The eq node takes the equiv value as its number. With an item, the old eq becomes the first
// child of a new one: eq[2] and item ne[5] give eq[5](eq[2](...), ne[5](...)). Without an item the
// children stay. The maximum only rises: 9 with a count of 12 becomes 12, with 7 it stays 9.
const PutCase kPutCases[] = {
    {"an equivalent line adds a level", "no(eq, nt, -, -)", 1, "ne[2](ca['a'](ca['b']))", 2, 0, "-", "-",
     "no(eq[2](eq, ne[2](ca['a'](ca['b']))), nt, -, -)"},
    {"a second line adds another", "no(eq[2](eq, ne[2](ca['a'])), nt, -, -)", 1, "ne[5](ca['c'])", 5, 0, "-", "-",
     "no(eq[5](eq[2](eq, ne[2](ca['a'])), ne[5](ca['c'])), nt, -, -)"},
    {"no item only changes the top value", "no(eq[2](eq, ne[2](ca['a'])), nt[4], {97}, -)", 3, "-", 7, 0, "-", "-",
     "no(eq[7](eq, ne[2](ca['a'])), nt[4], {97}, -)"},
    {"no item on the initial record", "no(eq, nt, -, -)", 3, "-", 0, 0, "-", "-", "no(eq(-, -), nt, -, -)"},
    {"a larger count raises the maximum", "no(eq, nt[9], -, -)", 3, "-", 0, 12, "-", "-", "no(eq(-, -), nt[12], -, -)"},
    {"a smaller count leaves it", "no(eq, nt[9], -, -)", 3, "-", 0, 7, "-", "-", "no(eq(-, -), nt[9], -, -)"},
    {"a negative count leaves it", "no(eq, nt, -, -)", 3, "-", 0, -5, "-", "-", "no(eq(-, -), nt, -, -)"},
    {"characters replace the old ones", "no(eq, nt, {97}, -)", 3, "-", 0, 3, "{97, 98}", "-",
     "no(eq(-, -), nt[3], {97, 98}, -)"},
    {"mode 2 replaces the words whatever they held", "no(eq[2](eq, ne[2](ca['a'])), nt[3], {97}, nn[33](nn[36]))", 2,
     "-", 2, 0, "-", "tk[770](tk[513])", "no(eq[2](eq, ne[2](ca['a'])), nt[3], {97}, tk[770](tk[513]))"},
    {"a record that is not no", "tk(eq, nt, -, -)", 1, "-", 0, 0, "-", "-", ""},
    {"a chain that is not eq", "no(ne, nt, -, -)", 1, "-", 0, 0, "-", "-", ""},
    {"a maximum that is not nt", "no(eq, tk, -, -)", 1, "-", 0, 0, "-", "-", ""},
    {"no record", "-", 1, "-", 0, 0, "-", "-", ""},
};

TEST_F(ScanInfo, PutRebuildsTheRecordInPlace) {
  for (const PutCase& c : kPutCases) {
    SCOPED_TRACE(c.what);
    std::string after;
    KitRun run = Run([&] {
      Ref<trees> record = ReadTree(c.record);
      // The call gets the record but not the holder, so reading the text back through the holder's
      // child shows that the node itself was changed and not replaced by a new one.
      Ref<trees> holder = BuildNode(code::kCa, nullptr, record.Share());
      bool ok = ntputscaninfo(c.mode, ReadTree(c.item), c.equiv, c.count, ReadTree(c.chars), ReadTree(c.words),
                              record.Share());
      after = TreeText(ChildOf(holder.get(), 1).get());
      return ok;
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    bool refused = *c.after == '\0';
    EXPECT_EQ(run.result, !refused);
    // A refusal must not leave a half-changed record, so the text has to equal the input exactly.
    EXPECT_EQ(after, refused ? c.record : c.after);
    // The PSI debug line carries the mode number and is expected for accepted records only.
    EXPECT_EQ(Has(run.debug, "PSI" + std::to_string(c.mode) + " "), !refused) << run.debug;
  }
}

TEST_F(ScanInfo, GetReadsTheRecordUnderKey9) {
  struct Case {
    const char* record;  // "" for a table without key 9
    bool ok;
    int32_t equiv, max_token;
    const char* chars;
  };
  const Case cases[] = {
      {"no(eq[4](eq, ne[4](ca['a'])), nt[12], {97, 98}, -)", true, 4, 12, "{97, 98}"},
      {"no(eq, nt, -, -)", true, 0, 0, "-"},
      {"no(eq, nt, {#900}, -)", false, 0, 0, ""},
      {"no(eq, nt, 5, -)", false, 0, 0, ""},
      {"no(nt, eq, -, -)", false, 0, 0, ""},
      {"", false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    LocalTree record;
    LocalInt equiv, max_token, chars;
    std::string record_text, chars_text;
    KitRun run = Run([&] {
      myaddset(1, 0);  // the set store exists, so {#900} names no set
      // A table with an entry under key 8 alone makes the lookup of key 9 fail.
      Ref<trees> table = *c.record ? TableWithScanInfo(ReadTree(c.record)) : ReadTree("@8:0[nt]");
      // 0 is a valid result for these boxes, as the record without numbers shows, so -1 marks them
      // as not written.
      equiv.value = max_token.value = chars.value = -1;
      bool ok = ntgetscaninfo(std::move(table), &record, &equiv, &max_token, &chars);
      record_text = TreeText(record.get());
      // The characters come back as a set number, which is turned into a tree again so that it can
      // be compared with the notation.
      chars_text = TreeText(fnmakesettree(chars.value).get());
      // The box gives up its reference to the record inside the run, after the text has been
      // taken.
      record.Take().Reset();
      return ok;
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_EQ(run.result, c.ok);
    if (c.ok) {
      EXPECT_EQ(record_text, c.record);
      EXPECT_EQ(equiv.value, c.equiv);
      EXPECT_EQ(max_token.value, c.max_token);
      EXPECT_EQ(chars_text, c.chars);
    } else {
      EXPECT_EQ(record_text, "-") << "the boxes stay as they were";
      EXPECT_EQ(equiv.value, -1);
      EXPECT_EQ(max_token.value, -1);
      EXPECT_EQ(chars.value, -1);
    }
  }
}

// Repeats are not merged: "ab" found twice gives two nn entries. The order of the characters does
// not matter, so "ba" passes with {97, 98}, while "abc" fails because 'c' is outside the set.
TEST_F(ScanInfo, AReservedWordIsRecordedEachTimeItIsFound) {
  struct Case {
    const char* chars;
    std::vector<const char*> words;
    std::vector<bool> results;
    const char* after;  // each "@" is the id of the next word recorded, newest first
  };
  const Case cases[] = {
      {"{97, 98}", {"ab", "abc", "ba"}, {true, false, true}, "no(eq[3](-, -), nt[4], {97, 98}, nn[@](nn[@](tk[513])))"},
      {"{97, 98}", {"ab", "ab"}, {true, true}, "no(eq[3](-, -), nt[4], {97, 98}, nn[@](nn[@](tk[513])))"},
      {"-", {"a", ""}, {false, true}, "no(eq[3](-, -), nt[4], -, nn[@](tk[513]))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    std::vector<bool> results;
    std::vector<int32_t> recorded;
    std::string after;
    KitRun run = Run([&] {
      // The table shares this record and the words are added in place, so the test can read them
      // later through its own reference.
      Ref<trees> record = ReadTree("no(eq[3], nt[4], " + std::string(c.chars) + ", tk[513])");
      Ref<trees> table = TableWithScanInfo(record.Share());
      for (const char* word : c.words) {
        int32_t id = StringId(word, kLiteral);
        results.push_back(ntisreservedword(table.Share(), id));
        // New ids go to the front because the newest word is the outermost nn. After "ab" and "ba"
        // the marks are filled with the id of "ba", then that of "ab".
        if (results.back()) recorded.insert(recorded.begin(), id);
      }
      after = TreeText(record.get());
      return true;
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(after, WithIds(c.after, recorded));
  }
}

// The three tables fail in different places: no entry under key 9, a first child that is not eq,
// and a set number that names no set.
TEST_F(ScanInfo, AReservedWordNeedsARecordOfTheRightShape) {
  const char* const tables[] = {"@8:0[nt]", "@9:0[no(tk, nt, {97}, -)]", "@9:0[no(eq, nt, {#900}, -)]"};
  for (const char* text : tables) {
    SCOPED_TRACE(text);
    std::string after;
    KitRun run = Run([&] {
      myaddset(1, 0);
      Ref<trees> table = ReadTree(text);
      bool ok = ntisreservedword(table.Share(), StringId("a", kLiteral));
      after = TreeText(table.get());
      return ok;
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_FALSE(run.result);
    // Even a failed lookup must leave the whole table as it was.
    EXPECT_EQ(after, text);
  }
}

}  // namespace
}  // namespace mox::testing
