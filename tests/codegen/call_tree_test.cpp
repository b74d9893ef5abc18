// The call-tree listing: one line per nonterminal of the definition list,
// newest first, each callee once; entries of the scanner passed over; a
// list of any length walked without the runaway guard; an entry of a kind
// the list never holds ends the compile.
#include <string>
#include <vector>

#include "compiler/codegen/text/call_tree.h"
#include "compiler/codegen/text/output_frame.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/output_markers.h"
#include "grammar_lib/trees/packed_attrs.h"
#include "grammar_lib/trees/tree_store.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

using codegen::ntShowCallTree;

using CallTree = CodegenTest;

// An environment around the definition chain (tree notation).
Ref<trees> Environment(const std::string& chain) { return ReadTree("&0(@1:0[ty[1]](-), -, -, -, lx(" + chain + ", -))"); }

// One case: the chain is in tree notation and gets wrapped by Environment; the listing is the
// complete output, compared exactly.
struct ListingRow {
  const char* what;
  const char* chain;
  const char* listing;
};

TEST_F(CallTree, EachNonterminalGetsOneLineWithItsDistinctCallees) {
  // In each chain the outermost node is the newest entry and its first child is the rest of the
  // list, so the notation reads from newest to oldest. An nc entry names the caller and holds the
  // callee as its second child. A self-call is left out of the listing, and a name without a
  // spelling leaves its place empty while the comma before a callee stays.
  const ListingRow rows[] = {
      // x calls y, z, y; y calls x and itself; x defined first.
      {"two rules",
       "nc[\"y\"](nc[\"y\"](nt[\"y\"](nc[\"x\"](nc[\"x\"](nc[\"x\"](nt[\"x\"](-), nt[\"y\"]), nt[\"z\"]), nt[\"y\"])), "
       "nt[\"x\"]), nt[\"y\"])",
       "\n\n//@ y ,x\n//@ x ,y,z"},
      {"no rules", "-", "\n"},
      {"only scanner entries", "tk[2](tr[1](no(-), 1, 2), 2, st[5])", "\n"},
      {"a rule that calls nothing", "nt[\"a\"](-)", "\n\n//@ a "},
      {"a self-call", "nc[\"a\"](nt[\"a\"](-), nt[\"a\"])", "\n\n//@ a "},
      {"scanner entries between", "nc[\"a\"](tk[3](tr[1](nt[\"a\"](tr[9](-)), 1, 2)), nt[\"b\"])", "\n\n//@ a ,b"},
      {"an unspellable callee", "nc[\"a\"](nt[\"a\"](-), nt[$31])", "\n\n//@ a ,"},
      {"an unspellable rule", "nc[$31](nt[$31](-), nt[\"b\"])", "\n\n//@ ,b"},
  };
  for (const ListingRow& row : rows) {
    KitRun run = Run([&] { return ntShowCallTree(Environment(row.chain)); });
    // A run that was aborted has no result worth checking, so the test stops here and shows the
    // abort message.
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(run.output, row.listing) << row.what;
    // Both counters must be back at 0, or the walk has left a nesting level or a stack entry
    // behind.
    EXPECT_EQ(run.nt_depth, 0) << row.what;
    EXPECT_EQ(run.mox_stack_top, 0) << row.what;
  }
}

TEST_F(CallTree, EveryLineStartsWithTheSplittersMarker) {
  // b is defined after a, so b comes first even though a is the one that calls it.
  KitRun run = Run([] { return ntShowCallTree(Environment("nt[\"b\"](nc[\"a\"](nt[\"a\"](-), nt[\"b\"]))")); });
  ASSERT_TRUE(run.returned) << run.abort_message;
  // The marker brings its own line break, so the single "\n" in front is the one the listing
  // writes even when there are no rules.
  EXPECT_EQ(run.output, std::string("\n") + markers::kCallTreeLine + "b " + markers::kCallTreeLine + "a ,b");
}

TEST_F(CallTree, WithoutGlobalsTheListingFollowsTheHeadersClosingAfterAnEmptyLine) {
  KitRun run = Run([] {
    // The header has to be written first; if that fails, && skips the listing and the run's result
    // is false.
    return codegen::ntstartoutput(StringId("foo")) && ntShowCallTree(Environment("nt[\"foo\"](-)"));
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  // Only the tail is compared, as the header before it is not this test's subject.
  EXPECT_TRUE(run.output.ends_with("}~main\n.\n\n//@ foo ")) << run.output;
}

TEST_F(CallTree, ALongListIsWalkedWithoutTheRunawayGuard) {
  constexpr int32_t kRules = 10000;  // five entries each: 50,000 entries
  std::string expected = "\n";
  KitRun run = Run([&] {
    std::vector<int32_t> names(kRules + 1);
    // One name more than there are rules, because the last rule, r9999, calls r10000, which has no
    // definition but is still listed as a callee.
    for (int32_t i = 0; i <= kRules; ++i) names[i] = StringId("r" + std::to_string(i));
    // Rule i calls rule i + 1; rule 0 is the oldest.
    Ref<trees> chain;
    for (int32_t i = 0; i < kRules; ++i) {
      // Every BuildNode takes over the chain so far as its first child and becomes the new head,
      // so the node built last is the newest entry. The tr and tk entries between must add nothing
      // to the listing.
      chain = BuildNode(code::kNt, fnmakestrtree(names[i]), std::move(chain));
      chain = BuildNode(code::kTr, fnmakeinttree(1), std::move(chain));
      chain = BuildNode(code::kNc, fnmakestrtree(names[i]), std::move(chain),
                        BuildNode(code::kNt, fnmakestrtree(names[i + 1])));
      chain = BuildNode(code::kTk, fnmakeinttree(2), std::move(chain));
      // The rule also calls itself; the expected text below has no such callee.
      chain = BuildNode(code::kNc, fnmakestrtree(names[i]), std::move(chain),
                        BuildNode(code::kNt, fnmakestrtree(names[i])));
    }
    // Counting down matches the newest-first order: the first line is r9999 with r10000, the last
    // r0 with r1.
    for (int32_t i = kRules - 1; i >= 0; --i) {
      expected += "\n//@ r" + std::to_string(i) + " ,r" + std::to_string(i + 1);
    }
    LocalTree packed;
    // The list is packed from the built nodes directly, without going through tree notation as
    // Environment does.
    fnpackattributes(nullptr, 0, 0, 0, BuildNode(code::kLx, nullptr, std::move(chain), nullptr), 0, &packed);
    return ntShowCallTree(packed.Take());
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.output, expected);
  EXPECT_EQ(run.nt_depth, 0);
}

TEST_F(CallTree, AnEntryOfAnotherKindIsAnInternalFailure) {
  // The three chains put the wrong node in different places: as an entry of the list, as the
  // callee of a call, and as the rest of the list below a definition.
  for (const char* chain : {"vr[\"q\"](-)", "nc[\"a\"](-, vr[\"b\"])", "nt[\"a\"](3)"}) {
    KitRun run = Run([&] { return ntShowCallTree(Environment(chain)); });
    EXPECT_FALSE(run.returned) << chain;
    EXPECT_EQ(run.abort_message, "OopsFail !15") << chain;
  }
}

TEST_F(CallTree, WithoutAnEnvironmentNothingIsListed) {
  // The lx node stands bare here, without the packed node that Environment puts around it. That is
  // an ordinary failure: the call returns false instead of ending the compile, and not even the
  // leading line break is written.
  KitRun run = Run([] { return ntShowCallTree(ReadTree("lx(nt[\"a\"](-), -)")); });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace mox::testing
