// The goal with the code generator installed: the header after the
// grammar's header, a line per global as the declarations are read, the
// call-tree listing after the last section.
#include <string>

#include "compiler/codegen/install_code_generator.h"
#include "grammar_lib/channels/output_markers.h"
#include "host/system/clock.h"
#include "tests/frontend/goal_harness.h"

namespace mox::testing {
namespace {

using FrameThroughTheGoal = GoalTest;

TEST_F(FrameThroughTheGoal, TheHeaderTheGlobalsThenTheListingOfAGrammarWithoutRules) {
  host::UseVirtualClock({2025, 1, 2, 4, 8, 0, 0, 0});
  InstallCodeGenerator();
  KitRun run = RunGoal("mox foo:\nglobal a : int; b : set;\nend foo.\n");
  host::UseRealClock();
  EXPECT_EQ(run.abort_message, "There is no goal symbol");
  ASSERT_TRUE(run.output.starts_with("/* foo.v2 (comp'd by MOX2V2m14 on 20250102) */  package \"\";\n")) << run.output;
  size_t closing = run.output.find(" DoMOXmain(9);}~main\n.\n int gla;\n settt glb;\n\n");
  ASSERT_NE(closing, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(markers::kCallTreeLine), std::string::npos) << "no rules, no listing lines";
}

}  // namespace
}  // namespace mox::testing
