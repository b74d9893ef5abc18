// Whole compiles through the goal with the code generator installed, the
// driver over the definition list and the stand-in for the scanner
// generator: complete files that the checker of generated programs passes,
// the same bytes when compiled twice, and thousands of rules.
#include <string>
#include <vector>

#include "compiler/codegen/install_code_generator.h"
#include "compiler/codegen/rules/codegen_driver.h"
#include "compiler/kit/generator_interface.h"
#include "host/clock.h"
#include "tests/codegen/scanner_stand_in.h"
#include "tests/frontend/goal_harness.h"
#include "tests/tools/v2check.h"

namespace mox::testing {
namespace {

class WholeCompile : public GoalTest {
 protected:
  KitRun Compile(const std::string& text) {
    host::UseVirtualClock({2026, 12, 27, 23, 0, 0, 0, 0});
    InstallCodeGenerator();
    Generators().ntcheckntcalls = &codegen::ntcheckntcalls;
    Generators().ntbuildscanner = &StandInScanner;
    KitRun run = RunGoal(text);
    host::UseRealClock();
    return run;
  }
};

TEST_F(WholeCompile, SmallGrammarsGiveCompleteFiles) {
  struct Row {
    const char* grammar;
    std::vector<std::string> holds;  // texts the file must hold
  } rows[] = {
      {"mox G:\nparser\nG -> \"a\" \"b\" ;\nend G.\n", {"/**1**/ boolean ntG();\n"}},
      {"mox G:\nparser\nG -> \"a\" X ;\nX -> \"b\" | \"c\" ;\nend G.\n", {"\n//@ G ,X\n", "  ok=ntX();\n"}},
      {"mox G:\nfunct put;\nparser\nG -> \"a\" [ put ] \"b\" [ // 'b expected' // ] ;\nend G.\n",
       {"ok=fnput();", " case 1:", "errnx=1;"}},
      // Transformer rules over a declared node type, called from a parser rule.
      {"mox G:\ntype E (zero, add, mul, n);\nparser\nG -> \"a\" [ x = < zero > ] x : t ;\ntransformer\n"
       "t -> < add a < mul b c > > % d => a\n  -> y : < zero > => y\n  -> < n <> .. >\n"
       "  -> < mul e e > => e -> .. ;\nend G.\n",
       {"  ok=ntt(vrx);\n", "   if (ok) ok=treeparx(thetree,1,0,vra_);\n", "   else if (t_err(errnx)) break;\n",
        "   vry=thetree;\n", "   if (ok) {\n    _XCH_(vre,vre_.x);}~if\n   if (ok) ok=treeparx(thetree,2,0,tv1_);\n",
        "   if (ok) ok=comparetree(vre,tv1);\n",
        "  ok=treeparx(thetree,9, /* n */ 3,t0_);\n"}},
  };
  for (const Row& row : rows) {
    KitRun run = Compile(row.grammar);
    ASSERT_TRUE(run.returned) << row.grammar << run.abort_message << "\n" << run.output;
    std::vector<v2check::Fault> faults = v2check::Check(run.output, {.library_functions = {"put"}});
    EXPECT_TRUE(faults.empty()) << row.grammar << v2check::Describe(faults) << run.output;
    for (const std::string& text : row.holds) EXPECT_TRUE(Has(run.output, text)) << text << " in\n" << run.output;
    KitRun again = Compile(row.grammar);
    faults = v2check::CompareCompiles(run.output, again.output);
    EXPECT_TRUE(faults.empty()) << row.grammar << v2check::Describe(faults);
  }
}

// A chain of rules, each calling the next: the definition list holds a
// definition, a call and a literal's transitions per rule.
TEST_F(WholeCompile, FiveThousandRulesCompileWithoutARunawayAbort) {
  constexpr int kRules = 5000;
  std::string grammar = "mox G:\nparser\nG -> r0 ;\n";
  for (int k = 0; k < kRules; ++k) {
    std::string next = k + 1 < kRules ? " r" + std::to_string(k + 1) : "";
    grammar += "r" + std::to_string(k) + " -> \"a\"" + next + " ;\n";
  }
  grammar += "end G.\n";
  KitRun run = Compile(grammar);
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_EQ(run.abort_message, "");
  std::vector<v2check::Fault> faults = v2check::Check(run.output);
  EXPECT_TRUE(faults.empty()) << v2check::Describe(faults).substr(0, 2000);
  EXPECT_NE(run.output.find("/**5001**/ boolean ntG();\n"), std::string::npos);
}

}  // namespace
}  // namespace mox::testing
