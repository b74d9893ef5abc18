// The statement writer's own cases: a catalogue entry writes only its
// action, a token with a child of another kind ends the compile, the
// message of an unknown built-in, and a body nested past the runaway
// guard ends the compile rather than the stack.
#include <string>
#include <utility>

#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/trees/tree_store.h"
#include "tests/codegen/rules_fixture.h"

namespace mox::testing {
namespace {

using codegen::flatten_err;
using codegen::kBlockSeq;
using codegen::kBlockTop;
using codegen::ntflatten;

using StatementWriter = RulesTest;

TEST_F(StatementWriter, ACatalogueEntryWritesOnlyItsAction) {
  ExpectTexts({
      {"the newest entry's action", Flatten("ac(ac(-, ot['old']), ot['new'])", "\n  WriteS(\"new\");", kBlockSeq, 1)},
      {"an error number with its texts as comments",
       Flatten("er[2](ca(ot['abcd'], ot['some text']), -)", "\n  errnx=2; /* \"some text\" */", kBlockSeq, 1)},
  });
}

TEST_F(StatementWriter, ATokenWhoseFirstChildIsNoReceiverChainEndsTheCompile) {
  KitRun run = Run([] {
    SetLayout(kBodyStart);
    return ntflatten(ReadTree(kCompanionX), kBlockTop, 0, ReadTree("tk[3](ty[1], nn['t'])"));
  });
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "OopsFail !17");
  EXPECT_TRUE(run.output.ends_with("\nOopsFail !17")) << run.output;
}

TEST_F(StatementWriter, AnUnknownBuiltInIsReportedByNumber) {
  KitRun run = Run([] { return flatten_err(42, 1); });
  EXPECT_FALSE(run.returned);
  EXPECT_TRUE(run.output.ends_with("\nInvalid magic function #42")) << run.output;
  EXPECT_TRUE(Has(run.abort_message, "Invalid magic function #42")) << run.abort_message;
}

// 20,000 items in one sequence nest ca nodes 20,000 deep: the walk passes
// the runaway guard's 9999 levels on the application's stack. Every level
// shares the table, which passes a count of 255 and becomes permanent; the
// test frees it and what it holds.
TEST_F(StatementWriter, ABodyNestedPastTheGuardEndsWithRunawayRecursion) {
  constexpr int32_t kItems = 20000;
  bool came_back = false;
  KitRun run = Run([&] {
    SetLayout(kBodyStart);
    Ref<trees> body = BuildNode(code::kTk, fnmakeinttree(3));
    for (int32_t i = 1; i < kItems; ++i) {
      body = BuildNode(code::kCa, nullptr, std::move(body), BuildNode(code::kTk, fnmakeinttree(3)));
    }
    ntflatten(ReadTree(kCompanionX), kBlockTop, 0, std::move(body));
    came_back = true;
    return true;
  });
  EXPECT_FALSE(came_back);
  EXPECT_EQ(run.abort_message, "Runaway Recursion");
  EXPECT_TRUE(Has(run.debug, "RunawayRecur calling ")) << run.debug.substr(0, 300);
  EXPECT_TRUE(run.output.starts_with("\n while (true) {")) << "the text written before stays";
  FreeSaturatedNodes();
}

}  // namespace
}  // namespace mox::testing
