// What the front end hands on for each example grammar, read where it
// stands in examples/: the generators' calls in their order with their
// arguments in the tree notation (the symbol table with every rule's
// definition and the scanner information, the environment, the definition
// list), kept as golden texts; and the debug trace of a small grammar whose
// header names a debug line.
#include <map>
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

// The trace with its node numbers, which depend on the nodes made before the
// compile, numbered anew in the order they first appear ("#1<", "#2<", ...;
// a decoration's leaf after "%" counts apart), and the progress lines' time
// of day blanked.
std::string StableTrace(const std::string& trace) {
  std::string text = std::regex_replace(trace, std::regex("[0-9]{1,2}:[0-9]{2}:[0-9]{2}"), "hh:mm:ss");
  std::map<std::pair<bool, std::string>, int32_t> numbers;
  std::string out;
  std::regex node("(%?)([0-9]+)<");
  auto at = text.cbegin();
  for (std::sregex_iterator i(text.begin(), text.end(), node), end; i != end; ++i) {
    const std::smatch& m = *i;
    out.append(at, m[0].first);
    auto key = std::make_pair(m[1].length() > 0, m[2].str());
    auto [entry, added] = numbers.emplace(key, static_cast<int32_t>(numbers.size()) + 1);
    out += m[1].str() + "#" + std::to_string(entry->second) + "<";
    at = m[0].second;
  }
  out.append(at, text.cend());
  return out;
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
