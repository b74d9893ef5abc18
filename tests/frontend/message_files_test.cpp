// Every message of the front end and the semantic checks (the shared table),
// each reached by whole grammar files of a few lines: the compile ends with
// the abort "====>> " and the exact text, the output's last line holds the
// text and the run is marked failed. Beside them the messages of the library that a
// grammar reaches: a full string table, runaway recursion and the generic
// syntax error's prefix.
#include <string>

#include "goal_harness.h"
#include "message_table.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/tables/string_table.h"
#include "runtime/trace/run_status.h"

namespace mox::testing {
namespace {

class MessageFileTest : public GoalTest {
 protected:
  void TearDown() override {
    GoalTest::TearDown();
    SetStringTableSize(kStringPoolWords, kStringIndexWords);
    ResetRunStatus();
  }

  // The compile of the text, which must stop with the message; the output's
  // last line is the message, or the given line.
  void ExpectStop(const std::string& text, const std::string& message, const std::string& last_line = "") {
    ResetRunStatus();
    alerts_shown.clear();
    KitRun run = RunGoal(text);
    EXPECT_FALSE(run.returned) << text;
    EXPECT_EQ(run.abort_message, message) << text;
    EXPECT_EQ(LastLine(run.output), last_line.empty() ? message : last_line) << text << "\n" << run.output;
    EXPECT_TRUE(RunFailed()) << text;
  }
};

TEST_F(MessageFileTest, EveryMessageEndsTheCompileWithItsText) {
  for (const MessageRow& row : FrontEndMessages()) {
    for (const std::string& grammar : row.grammars) ExpectStop(grammar, row.message);
  }
}

// A literal whose string id a scanner rule's token number reached: the
// literal's text is entered by the equivalence line, before the rules.
TEST_F(MessageFileTest, ALiteralCodeTakenByAScannerTokenStops) {
  std::string text = "mox G:\nscanner\nequivalent 1 'q' ;\n";
  for (int i = 1; i < 200; ++i) text += "T" + std::to_string(i) + " -> 'a' ;\n";
  ExpectStop(text + "parser\nG -> 'q' ;\nend G.\n", "literal token code already taken by a scanner token");
}

// The string table shrunk until the grammar's long name no longer fits. The
// library's aborts write their line with the abort's mark.
TEST_F(MessageFileTest, AFullStringTableStopsTheCompile) {
  ASSERT_TRUE(SetStringTableSize(48, kStringIndexWords));
  ExpectStop(Par("averyveryverylongrulenamethatfillsthestringtable -> ;"
                 ), "String table full", "====>> String table full");
}

// Parentheses nested in a parser rule until the guard on nested
// nonterminals fires: an abort, never a crash.
TEST_F(MessageFileTest, ParenthesesNestedTooDeepStopWithRunawayRecursion) {
  ExpectStop(Par("r -> " + std::string(3000, '(') + "'a'" + std::string(3000, ')') + " ;"), "Runaway Recursion",
             "====>> Runaway Recursion");
  FreeSaturatedNodes();
}

// A failure after a group took a token: the generic syntax error, whose text
// goes on with the nonterminals that were open.
TEST_F(MessageFileTest, AFailureAfterATakenTokenIsTheGenericSyntaxError) {
  const char* texts[] = {
      "mox G:\nscanner\nA -> 'ab' ;\nparser\nG -> ;\nend G.\n",
      "mox G:\nscanner\nA -> 'b'..'a' ;\nparser\nG -> ;\nend G.\n",
      "mox G:\nscanner\nA 2 -> 'a' ;\nparser\nG -> ;\nend G.\n",
      "mox G:\nparser\nG -> 'a' $ ;\nend G.\n",
      "mox G:\ntype E (n);\nparser\nG -> ;\ntransformer\nt -> < n > % ;\nend G.\n",
  };
  for (const char* text : texts) {
    ResetRunStatus();
    alerts_shown.clear();
    KitRun run = RunGoal(text);
    EXPECT_FALSE(run.returned) << text;
    EXPECT_TRUE(run.abort_message.starts_with("SyntaxError ")) << text << "\n" << run.abort_message;
    EXPECT_TRUE(LastLine(run.output).starts_with("====>> SyntaxError ")) << text << "\n" << run.output;
    EXPECT_TRUE(RunFailed()) << text;
  }
}

}  // namespace
}  // namespace mox::testing
