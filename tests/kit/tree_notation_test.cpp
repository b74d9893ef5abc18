/*
 * Checks the printer and the reader against each other. The round-trip tests read a text, require
 * the printer to give back the same characters, then read that output again and compare the two
 * trees. The other tests cover input whose printed form differs, leaves that share a number or a
 * text, ids without a quoted form, a node that holds itself, and the message and offset of each
 * kind of malformed text.
 */
#include "tests/kit/tree_notation.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "grammar_lib/trees/tree_compare.h"
#include "grammar_lib/trees/tree_store.h"
#include "tests/grammar_lib/grammar_fixture.h"

namespace mox::testing {
namespace {

class TreeNotationTest : public GrammarLibTest {};

// One tree of every shape the front end builds, as the notation writes it.
const char* const kShapes[] = {
    // symbol-table values and the special keys
    "ty[1]", "ty[6]", "nt", "nt[\"r\"]", "no(eq, nt, -, -)", "tv", "tv[3]", "ty[\"T\"]",
    "co[2](ty[\"T\"], nn[\"N\"])", "gl(ty[1], 42)", "gl(ty[4], -)", "gl(ty[2], 1)",
    "fn(at(-, -, ty[1]), at(-, -, ty[3]), fn[7])", "fn(-, -, -)", "tk",
    "tk[5](at[\"v\"](-, tk[5], ty[1]))", "vr[\"v\"](ty[1])", "vr[\"v\"](-)", "sa[\"s\"](5, ty[6])",
    "tf",
    // rule heads and definitions
    "at[\"a\"](-, -, ty[1])", "at[\"b\"](at[\"a\"](-, -, ty[1]), tk[-1], ty[3])", "nt[\"r\"](-, -)",
    "nt[\"r\"](no[1](at[\"a\"](-, -, ty[1]), at[\"b\"](-, tk[-1], ty[3])), al(-, -))",
    // parser rule bodies
    "nt[\"r\"](no(-, -), ca(tk[33](-), ca(-, nt[\"x\"](-, -, -, sl[4]))))",
    "al(do(-, tk[33](-)), ca(do(-, tk[36](-)), nt[\"x\"](ar(-, cn[1](ty[1]), ty[1]), -, -, sl[2])))",
    "do[sl[3]](-, -)", "do(al(tk[33](-), tk[36](-)), -)", "st(tk[4](-, nn[\"ID\"]))",
    "pl(tk[4](ar(-, vr[\"i\"](ty[1]), ty[1]), nn[\"ID\"]))", "al(tk[33](-), -)",
    "dl[36](nt[\"x\"](-, -, -, sl[2]), tk[36](-), sl[2])", "no",
    "nt[\"x\"](-, -, vr[\"t\"](ty[3]), sl[9])",
    // transformer rule bodies
    "mt(rt(-, 1, 3, vr[\"v\"](ty[3]), sl[5], nn[\"N\"]), -)", "ca(ca(mt(-, -), fn[\"f\"](-, -, -, -)), "
    "xf(cn(ty[1]), sl[6]))",
    "st(ca(-, as(cn[1](ty[1]), ty[1], vr[\"n\"](ty[1]), sl[3])))",
    // actions
    "fn[\"f\"](ar(-, cn[3](ty[1]), ty[1]), ar(-, vr[\"y\"](ty[1]), ty[1]), fn[12], sl[7])",
    "as(cn[1](ty[2]), ty[2], vr[\"b\"](ty[2]), -)", "mt(eq(at[\"a\"](-, -, ty[1]), cn(ty[1])), sl[8])",
    "ot['hello'](sl[2])", "ot[$-33](-)", "er(do(do(ot(-), ot['msg'](-)), vr[\"v\"](ty[1])), sl[9])",
    // expressions
    "cn(ty[1])", "cn(ty[2])", "cn[1](ty[2])", "bt(-, -, -)",
    "bt[3](ca[2](ca[1](bt(-, -, -), vr[\"x\"](ty[3])), -), nn(cn[5](ty[1]), ty[1], ty[3]), nn[\"N\"])",
    "ca(as(cn(ty[3]), ty[3], vr[\"t\"](ty[3]), -), vr[\"t\"](ty[3]))",
    "or(an(cn[1](ty[2]), no(cn(ty[2]))), eq(ls(cn[1](ty[1]), cn[2](ty[1])), gr(cn(ty[1]), ne(cn(ty[1]), "
    "cn(ty[1])))))",
    "ad(su(mp(cn[2](ty[1]), dv(cn[4](ty[1]), md(cn[7](ty[1]), cn[3](ty[1])))), cn[1](ty[1])), ng(cn[5](ty[1])))",
    // patterns
    "ft(rt(vr[\"s\"](ty[3]), 2, 5, -, -, -), rt(-, 33, -1, vr[\"c\"](ty[3]), sl[3], nn[\"E\"]), sl[3])",
    "eq(vr[\"x\"](ty[3]), vr[\"x\"](ty[3]))", "cn[1](ty[2])",
    // arguments and receivers
    "ar(ar(-, cn[1](ty[1]), ty[1]), vr[\"x\"](ty[3]), ty[3])",
    "ca(vr[\"x\"](ty[3]), mt(eq(vr[\"x\"](ty[3]), cn(ty[4])), -))", "tv[2](ty[1])",
    // lines and markers
    "sl[12]", "ac(-)", "ne[2](ca['a'](ca['b']))", "tk[513](tk[258])",
    // the definition list
    "lx(tr[5](nc[\"r\"](nt[\"r\"](-, -, nt[\"x\"](-, -, -, sl[1])), nt[\"x\"](-, -, -, sl[1])), -, 3, {97, 98}, -), -)",
};

TEST_F(TreeNotationTest, EveryShapeReadsBackEqualAndPrintsTheSameText) {
  // The comparison is character for character, so a new shape must be written as the printer
  // writes it: ", " between children, and no arity after a slash when it equals the number shown.
  // Neighbouring literals with no comma between them form a single text.
  for (const char* text : kShapes) {
    SCOPED_TRACE(text);
    Ref<trees> t = ReadTree(text);
    // No shape in the table is the empty tree, so null here can only mean a failed read. The
    // assertion ends the whole test, not just this shape.
    ASSERT_TRUE(t);
    EXPECT_EQ(TreeText(t.get()), text);
    Ref<trees> again = ReadTree(TreeText(t.get()));
    // Share hands over a reference of its own, so t keeps its hold on the tree.
    EXPECT_TRUE(comparetree(t.Share(), std::move(again)));
  }
}

// Leaves, codes without names, arities, table entries and packed attributes.
TEST_F(TreeNotationTest, EveryKindOfTreeRoundTrips) {
  myaddset(3, 0);  // the set store exists, so {#900} names no set
  // The two long numbers are the ends of the int32 range that Number accepts. The packed text
  // ending in 6 fills a slot after the five parts, and the texts with \x01 and \x7F hold bytes
  // that print only as escapes.
  const char* const texts[] = {
      "-",       "5",          "-7",          "-2147483648", "2147483647", "\"name\"",  "'lit'",
      "$-42",    "$31",        "{1, 2, 256}", "{-3, 7}",     "{#900}",     "?1",        "#139",
      "#200[5](1)", "tr/12(1, -, -, -, -, -, -, -)", "nt/0(1)", "tr/-3", "@30:1[ty[1]](@8:1[nt])", "@10:0",
      "&3(@30:0[ty[1]], {1, 2}, -, {5}, lx(-, -))", "&0[9](-, -, -, -, -, 6)",
      "'a\\'b\\\\c\\x01\\x7F'", "\"q\\\"x\"", "nt(-, -, -, -, -, -, -, -)",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::string error;
    Ref<trees> t = TryReadTree(text, &error);
    // The error is asserted and not the tree, because the first text, "-", reads as null without a
    // failure.
    ASSERT_EQ(error, "");
    EXPECT_EQ(TreeText(t.get()), text);
    Ref<trees> again = ReadTree(TreeText(t.get()));
    EXPECT_TRUE(comparetree(t.Share(), std::move(again)));
  }
}

TEST_F(TreeNotationTest, EmptiesPrintAsThePartWritesThem) {
  struct Case {
    const char* read;
    const char* printed;
  };
  // A 0 or {} becomes null, so "nt[0]" loses its brackets: an empty decoration is not printed.
  // "nt[{}](0, {})" still shows two children, as the arity counts places and not what fills them.
  const Case cases[] = {
      {"0", "-"},           {"{}", "-"},           {"nt[0]", "nt"},    {"nt[{}](0, {})", "nt(-, -)"},
      {" nt ( - ,\n- ) ", "nt(-, -)"}, {"no[-](-)", "no(-)"}, {"cn(ty[1])", "cn(ty[1])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read);
    Ref<trees> t = ReadTree(c.read);
    EXPECT_EQ(TreeText(t.get()), c.printed);
  }
  EXPECT_EQ(TreeText(nullptr), "-");
}

TEST_F(TreeNotationTest, StringAndIntLeavesOfOneNumberDiffer) {
  Ref<trees> name = ReadTree("\"x\"");
  // Saved now because name is moved away further down.
  int32_t id = name->value;
  // Both leaves carry the same number in their value word and differ only in kind, which decides
  // between digits and quoted text.
  Ref<trees> as_int = fnmakeinttree(id);
  EXPECT_EQ(TreeText(as_int.get()), std::to_string(id));
  EXPECT_EQ(TreeText(fnmakestrtree(id).get()), "\"x\"");
  EXPECT_FALSE(comparetree(std::move(name), std::move(as_int)));
  // One text in the two categories: two ids, two leaves.
  Ref<trees> literal = ReadTree("'x'");
  EXPECT_NE(literal->value, id);
  EXPECT_EQ(TreeText(literal.get()), "'x'");
  EXPECT_EQ(ReadTree("\"x\"")->value, id) << "the same text is found again";
}

TEST_F(TreeNotationTest, TextsOfOtherCategoriesAndUnknownIdsPrintTheirIds) {
  ASSERT_TRUE(InitStrings());
  // Entered by hand, because the reader can only enter texts in categories 1 and 2. Category 7 has
  // no quotes of its own, so the leaf must print as its id.
  __int__ id{kStackRecord};
  ASSERT_TRUE(fninitbl());
  ASSERT_TRUE(fnaddtbl('w'));
  ASSERT_TRUE(fnstrindex(0, 7, &id));
  EXPECT_EQ(TreeText(fnmakestrtree(id.value).get()), "$" + std::to_string(id.value));
  // An id past the one just entered is expected to name no text, and it takes the same '$' form.
  EXPECT_EQ(TreeText(fnmakestrtree(id.value + 3).get()), "$" + std::to_string(id.value + 3));
}

TEST_F(TreeNotationTest, ANodeThatHoldsItselfPrintsACycle) {
  Ref<trees> self = ReadTree("tr(-, 1)");
  // The slot needs a counted reference of its own: Share makes it, and Leak takes it out of the
  // Ref without releasing it. The text has '-' as first child, so slot 1 is free and already
  // within the arity.
  self->slots[1] = self.Share().Leak();
  EXPECT_EQ(TreeText(self.get()), "tr(<cycle>, 1)");
  // While the node holds itself its count cannot fall to zero. The slot is cleared first and the
  // reference adopted and released, which leaves self as the last holder.
  Ref<trees>::Adopt(std::exchange(self->slots[1], nullptr)).Reset();
}

TEST_F(TreeNotationTest, MalformedTextsNameWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Offsets count from 0 and tell where the reader stood when it failed. That is after the digits
  // for a number out of range, at the first letter for an unknown name, and past the blank in
  // "nt(1 2)", because Peek skips blanks before it compares.
  const Case cases[] = {
      {"", "at offset 0: expected a tree at the end"},
      {"nt(", "at offset 3: expected a tree at the end"},
      {"nt[1", "at offset 4: expected ']'"},
      {"nt(1 2)", "at offset 5: expected ')'"},
      {"qq", "at offset 0: unknown node name qq"},
      {"n", "at offset 0: unexpected 'n'"},
      {"5 6", "at offset 2: text after the tree"},
      {"'abc", "at offset 4: text without its closing quote"},
      {"'a\\qb'", "at offset 4: unknown escape"},
      {"2147483648", "at offset 10: number out of range"},
      {"$", "at offset 1: expected a number"},
      {"{1,}", "at offset 3: expected a number"},
      {"nt(1, 2, 3, 4, 5, 6, 7, 8, 9)", "at offset 26: more than eight children"},
      {"&1(1)", "at offset 5: packed attributes have five parts"},
      {"@1:2(3, 4)", "at offset 10: an entry has one older chain"},
      {"@1(3)", "at offset 2: expected ':'"},
      {"'\\x00'", "at offset 6: the string table refused the text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    // A failed read must return null even when part of the tree was already built, as with the
    // first child of "nt(1 2)".
    EXPECT_FALSE(TryReadTree(c.text, &error));
    EXPECT_EQ(error, c.error);
  }
  // The macro expects exactly one failure, the one ReadTree adds. If a tree came back, the inner
  // expectation would add a second and this check would fail.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(ReadTree("nt(")), "tree text \"nt(\" at offset 3");
}

}  // namespace
}  // namespace mox::testing
