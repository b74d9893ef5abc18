// What the front end hands on for each example grammar, read where it
// stands in examples/: the generators' calls in their order with their
// arguments in the tree notation (the symbol table with every rule's
// definition and the scanner information, the environment, the definition
// list), kept as golden texts; and the debug trace of a small grammar whose
// header names a debug line.
#include <regex>
#include <string>
#include <utility>

#include "generator_recorder.h"
#include "goal_harness.h"
#include "tests/host/temp_folder.h"
#include "tests/kit/golden_text.h"

namespace mox::testing {
namespace {

// The calls one per line; a dump of the definition list (one per scanner
// rule) shows only its label, since the last list is handed on whole.
std::string CallsText() {
  std::string text;
  for (const GeneratorCall& call : GeneratorRecorder::calls) {
    text += call.name + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
      if (call.name == "ntTreeSee" && i > 0) break;
      text += (i > 0 ? ", " : "") + call.args[i];
    }
    text += ")\n";
  }
  return text;
}

// The trace with its node numbers blanked ("#<") and the progress lines'
// time of day too. The numbers depend on what came before the compile: the
// leaves are shared and kept for the whole process, so a leaf made by an
// earlier compile keeps its old number, which may equal a new node's.
std::string StableTrace(const std::string& trace) {
  std::string text = std::regex_replace(trace, std::regex("[0-9]{1,2}:[0-9]{2}:[0-9]{2}"), "hh:mm:ss");
  return std::regex_replace(text, std::regex("(%?)[0-9]+<"), "$1#<");
}

TEST_F(GoalTest, EachExampleHandsOnItsGoldenCalls) {
  const char* examples[] = {"calc", "simplify", "lists"};
  for (const char* example : examples) {
    GeneratorRecorder recorder;
    KitRun run = RunGoal(ReadText(std::string(MOXC_EXAMPLES) + "/" + example + ".mox"));
    ASSERT_TRUE(run.returned) << example << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << example;
    EXPECT_TRUE(MatchesGoldenText(CallsText(), std::string("example_") + example + ".txt")) << example;
  }
}

TEST_F(GoalTest, AGrammarWithADebugLineTracesTheRulesAroundIt) {
  KitRun run = RunGoal(
      "mox T: 4\n"
      "parser\n"
      "T -> Item ( ',' Item ) * ;\n"
      "Item -> 'a' | Pair ;\n"
      "Pair -> '(' Item Item ')' ;\n"
      "end T.\n");
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_TRUE(MatchesGoldenText(StableTrace(run.debug), "debug_line_trace.txt"));
}

}  // namespace
}  // namespace mox::testing
