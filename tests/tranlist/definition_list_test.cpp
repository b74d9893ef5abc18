/*
 * Adds transitions, tokens, rules and calls to an lx list and compares the printed trees. The
 * first child of lx is the chain of entries and the second is the action catalogue. A writer makes
 * the old chain the first child of its new entry and hangs that entry into the same lx node, so
 * whoever holds the list sees the change. A refused entry gives false and leaves the list as it
 * was. Most cases come from a table of closures that is run against one environment tree.
 */
#include "compiler/scanner_gen/tranlist/definition_list.h"

#include <functional>
#include <string>
#include <utility>

#include "grammar_lib/trees/tree_access.h"
#include "tests/tranlist/tranlist_test_support.h"

namespace mox::testing {
namespace {

using DefinitionList = KitTest;

// The list every case starts from, with an older entry and an action
// catalogue; an environment holds it as its fifth part.
constexpr const char* kEnvironment = "&0(-, -, -, -, lx(nt[7](-, -), ac[2](-, tr[1](-))))";
// The same text stands inside kEnvironment, and the expected result is built from it, so the two
// must be changed together.
constexpr const char* kCatalogue = "ac[2](-, tr[1](-))";

struct WriterCase {
  const char* what;
  // The closure owns the reference it is given and moves it on to the writer.
  std::function<bool(Ref<trees> list)> write;
  std::string entry;  // the new head of the chain, "" when the writer refuses
};

std::vector<WriterCase> WriterCases() {
  return {
      {"a transition",
       [](Ref<trees> list) {
         // The set's value is read from a temporary tree, which lives until the whole return
         // statement is done and so outlasts the call. In the printed entry the last argument 5 is
         // the node's own number, and the state 0 shows as "-".
         return ntnewtran(0, 3, ReadTree("{97, 98}")->value, ReadTree("tr[5](-)"), 5, std::move(list));
       },
       "tr[5](nt[7](-, -), -, 3, {97, 98}, tr[5](-))"},
      {"an empty move from 0 to 0",
       [](Ref<trees> list) { return ntnewtran(0, 0, 0, nullptr, 0, std::move(list)); }, "tr(nt[7](-, -), -, -, -, -)"},
      {"a scanner token rule",
       [](Ref<trees> list) {
         return ntnewtranTkNo(4, 42, ReadTree("tk[33](at[\"v\"](-, tk[33], ty[1]))"), std::move(list));
       },
       "tk[tk[33](at[\"v\"](-, tk[33], ty[1]))](nt[7](-, -), 4, no[42])"},
      {"a quoted token",
       [](Ref<trees> list) { return ntnewtranTK(ReadTree("9"), 57, ReadTree("tk[57](-)"), std::move(list)); },
       "tk[tk[57](-)](nt[7](-, -), 9, st[57])"},
      {"a rule definition",
       [](Ref<trees> list) { return ntnewtranNT(ReadTree("nt[\"r\"](no(-, -), -)"), 42, std::move(list)); },
       "nt[42](nt[7](-, -), nt[\"r\"](no(-, -), -))"},
      {"a call",
       [](Ref<trees> list) {
         // The entry's number 45 is taken from the rule node, and the rule itself does not appear
         // in the entry.
         return ntnewnonterminalcall(ReadTree("nt[\"x\"](-, -, -, sl[3])"), ReadTree("nt[45]"), std::move(list));
       },
       "nc[45](nt[7](-, -), nt[\"x\"](-, -, -, sl[3]))"},
      {"a call whose rule is not nt",
       [](Ref<trees> list) {
         // The same number on a tk node is refused, so the kind of the rule node counts and not
         // just its number.
         return ntnewnonterminalcall(ReadTree("nt[\"x\"](-, -, -, sl[3])"), ReadTree("tk[45]"), std::move(list));
       },
       ""},
      {"a call without a rule",
       [](Ref<trees> list) { return ntnewnonterminalcall(ReadTree("nt[\"x\"]"), nullptr, std::move(list)); },
       ""},
  };
}

TEST_F(DefinitionList, EachWriterPutsItsEntryInFrontWhereEveryHolderSeesIt) {
  for (const WriterCase& c : WriterCases()) {
    SCOPED_TRACE(c.what);
    std::string before, after;
    KitRun run = Run([&] {
      Ref<trees> env = ReadTree(kEnvironment);
      before = TreeText(env.get());
      // The writer gets the list through the environment, and the text is then read from the
      // environment, so a writer that changed only a copy would fail here.
      bool ok = c.write(SubTree(env.Share(), 5));
      after = TreeText(env.get());
      return ok;
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_EQ(run.result, !c.entry.empty());
    // The old entry nt[7] is not added here because each case's entry text already has it as first
    // child.
    std::string expected = c.entry.empty() ? before : "&0(-, -, -, -, lx(" + c.entry + ", " + kCatalogue + "))";
    EXPECT_EQ(after, expected);
    EXPECT_EQ(run.mox_stack_top, 0);
    EXPECT_EQ(run.nt_depth, 0);
    EXPECT_EQ(run.output, "");
  }
}

TEST_F(DefinitionList, AListThatIsNotLxIsRefusedUnchanged) {
  const char* const lists[] = {"-", "no(-, -)", "ac[2](-, tr[1](-))", "71"};
  for (const char* text : lists) {
    SCOPED_TRACE(text);
    std::string seen;
    KitRun run = Run([&] {
      Ref<trees> list = ReadTree(text);
      // Each writer runs only if the ones before it returned false, so a false result means that
      // all five were called and refused. The text read afterwards covers them all.
      bool any = ntnewtran(0, 1, 0, nullptr, 0, list.Share()) || ntnewtranTkNo(1, 42, ReadTree("tk"), list.Share()) ||
                 ntnewtranTK(ReadTree("1"), 57, ReadTree("tk[57](-)"), list.Share()) ||
                 ntnewtranNT(ReadTree("nt[\"r\"](-, -)"), 42, list.Share()) ||
                 ntnewnonterminalcall(ReadTree("nt[\"x\"](-, -, -, -)"), ReadTree("nt[45]"), list.Share());
      seen = TreeText(list.get());
      return any;
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_FALSE(run.result);
    EXPECT_EQ(seen, text);
  }
}

TEST_F(DefinitionList, EntriesChainNewestFirstAndTheCatalogueStays) {
  std::string text;
  KitRun run = Run([&] {
    Ref<trees> list = NewTranList();
    // The order of these calls fixes the nesting: tr is written first and ends up innermost with
    // no older entry, tk encloses it, and nt is the head.
    bool ok = ntnewtran(0, 1, ReadTree("{97}")->value, nullptr, 0, list.Share()) &&
              ntnewtranTK(ReadTree("1"), 57, ReadTree("tk[57](-)"), list.Share()) &&
              ntnewtranNT(ReadTree("nt[\"r\"](-, -)"), 42, list.Share());
    text = TreeText(list.get());
    return ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(text, "lx(nt[42](tk[tk[57](-)](tr(-, -, 1, {97}, -), 1, st[57]), nt[\"r\"](-, -)), -)");
}

TEST_F(DefinitionList, TracesNameTheWriterAndItsResult) {
  KitRun run = Run([&] {
    Debugging = 1;
    // The rule is a tk node, so the call is refused. The trace must still hold both the entry line
    // and the line with the result.
    bool ok = ntnewnonterminalcall(nullptr, ReadTree("tk"), NewTranList());
    Debugging = 0;
    return ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_FALSE(run.result);
  EXPECT_TRUE(Has(run.debug, "+newnonterminalcall")) << run.debug;
  EXPECT_TRUE(Has(run.debug, "-newnonterminalcall  ---- false")) << run.debug;
}

}  // namespace
}  // namespace mox::testing
