// A recursion of kit-written nonterminals on the runner's process ends at
// the runaway guard with its abort, never with a crash of the stack.
#include <cstdint>
#include <string>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "tests/kit/kit_runner.h"

namespace mox::testing {
namespace {

uintptr_t frame_at_1 = 0;
uintptr_t frame_at_2 = 0;

bool deep_err(int32_t k) { return NoMessages(k); }

// deep(int n) -> deep(n + 1) | a
bool ntdeep(int32_t n) {
  NtFrame nt({"ntdeep", 401}, deep_err, AsInt(n));
  auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (n == 1) frame_at_1 = here;
  if (n == 2) frame_at_2 = here;
  nt.ok = nt.Alt([n] { return ntdeep(n + 1); }, [] { return MatchToken(1); });
  return nt.Exit();
}

using Recursion = KitTest;

TEST_F(Recursion, TenThousandLevelsEndWithRunawayRecursion) {
  bool came_back = false;
  KitRun run = Run([&] {
    ntdeep(1);
    came_back = true;
    return true;
  });
  EXPECT_FALSE(came_back);
  EXPECT_EQ(run.abort_message, "Runaway Recursion");
  EXPECT_TRUE(Has(run.debug, "RunawayRecur calling 401")) << run.debug.substr(0, 300);
  EXPECT_TRUE(Has(run.debug, "* Aborting Runaway Recursion"));
  EXPECT_EQ(NtDepth, 0) << "the library was reset";
  // The application's stack holds the guard's 9999 levels with room to
  // spare: a frame of the kit with an alternation stays well below a tenth
  // of 256 MB / 9999.
  uintptr_t per_level = frame_at_1 - frame_at_2;
  RecordProperty("stack_bytes_per_level", std::to_string(per_level));
  EXPECT_GT(per_level, 0u);
  EXPECT_LT(per_level * 9999, (uintptr_t{256} << 20) / 10) << per_level << " bytes a level";
}

}  // namespace
}  // namespace mox::testing
