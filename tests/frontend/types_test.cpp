// The free-type test of the type services.
#include "compiler/kit/node_codes.h"
#include "compiler/semantics/types.h"
#include "tests/kit/kit_runner.h"

namespace mox::testing {
namespace {

using FreeType = KitTest;

// The code of the node itself decides: a ty node, an integer leaf and null are all refused without
// an abort.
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
  // Both stacks must be back at zero, so the calls leave nothing behind for a later test.
  EXPECT_EQ(run.mox_stack_top, 0);
  EXPECT_EQ(run.nt_depth, 0);
}

}  // namespace
}  // namespace mox::testing
