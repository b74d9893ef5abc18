// The free-type test of the type services.
#include "compiler/kit/node_codes.h"
#include "compiler/semantics/types.h"
#include "tests/kit/golden_text.h"
#include "tests/kit/kit_runner.h"

namespace mox::testing {
namespace {

using FreeType = KitTest;

TEST_F(FreeType, OnlyATfNodeIsFree) {
  KitRun run = Run([] {
    bool free = ntfordtype(Node(code::kTf));
    bool bound = ntfordtype(NodeWith(code::kTy, Int(1)));
    bool leaf = ntfordtype(Int(23));
    bool none = ntfordtype(nullptr);
    return free && !bound && !leaf && !none;
  });
  EXPECT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.mox_stack_top, 0);
  EXPECT_EQ(run.nt_depth, 0);
}

TEST_F(FreeType, NothingIsTracedAtLevel0) {
  KitRun run = Run([] { return ntfordtype(NodeWith(code::kTy, Int(2))); });
  EXPECT_EQ(run.debug, "");
}

TEST_F(FreeType, AFailingTestTracesItsTypeThenItsFailure) {
  const trees* type = nullptr;
  KitRun run = Run([&] {
    Ref<trees> t = NodeWith(code::kTy, Int(2));
    type = t.get();
    Debugging = 1;
    return ntfordtype(std::move(t));
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_FALSE(run.result);
  EXPECT_TRUE(MatchesGoldenText(run.debug, "fordtype_fails.txt", {type}));
}

}  // namespace
}  // namespace mox::testing
