// Compiles that run on a process of their own, as the application process
// runs them: an abort quits the process after its report, and the runaway
// guard stops a deep recursion before the thread's stack runs out.
#include <string>

#include "compile_test_support.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/channels/input_text.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/channels/scanner_reader.h"
#include "grammar_lib/compile/poll_hooks.h"
#include "nonterminal_shape.h"
#include "runtime/platform/modifier_keys.h"
#include "runtime/trace/run_status.h"

namespace mox::testing {
namespace {

using CompileProcess = CompileTest;

TEST_F(CompileProcess, NestingPast9999AbortsWithRunawayRecursion) {
  bool reached_end = false;
  RunOnProcess("runaway", [&](ProcessRec*) {
    // No MoxBegin runs in this test, so the stack is made here before the nesting starts. A failed
    // ASSERT leaves only the lambda; the checks after RunOnProcess still run.
    ASSERT_TRUE(MakeMoxStack());
    // The nonterminals are numbered from 1, so the call of number 10000 is the first past the
    // limit of 9999, and half of the nesting never happens.
    NestNonterminals(1, 20000, [] {});
    reached_end = true;
  });
  EXPECT_FALSE(reached_end);
  std::string log = Log();
  EXPECT_TRUE(Has(log, "RunawayRecur calling 10000")) << log.substr(0, 400);
  EXPECT_TRUE(Has(log, "* Aborting Runaway Recursion"));
  EXPECT_TRUE(Has(log, "Stk: 1 2 3 4 5"));
  EXPECT_TRUE(Has(log, " 9999\n")) << "the whole stack is shown";
  EXPECT_EQ(Debugging, 2) << "tracing switched on near the limit";
  EXPECT_EQ(alerts_shown, std::vector<std::string>{"====>> Runaway Recursion"});
  EXPECT_EQ(NtDepth, 0) << "the library was reset";
  EXPECT_TRUE(RunFailed());
}

TEST_F(CompileProcess, AnAbortThreeNonterminalsDeepWritesTheWholeReportAndQuits) {
  Grammar("mox G:\nscanner\n  id = letter;\nend G.\n");
  bool came_back = false;
  RunOnProcess("abort", [&](ProcessRec*) {
    ASSERT_EQ(MoxBegin(), 1);
    // Starting at 7 and going three deep puts 7 8 9 on the stack, which the report must list.
    NestNonterminals(7, 3, [] {
      // Stops after the first i of the grammar, the one in "id", which fixes where the I/O trace
      // in the log has to end. EndFi keeps the loop finite if no i comes.
      while (EndFi() == 0 && ReadCh() != 'i') {
      }
      // Written without a line end, so the abort has to supply one before its own message in the
      // output file.
      WriteS(MakeStr("// generated so far", 0, 0));
      Abortit(MakeStr("deep trouble", 0, 0));
    });
    came_back = true;
  });
  EXPECT_FALSE(came_back);
  std::string log = Log();
  EXPECT_TRUE(Has(log, "* Aborting deep trouble\n")) << log;
  EXPECT_TRUE(Has(log, "====>> deep trouble near MOX line 1\n"));
  EXPECT_TRUE(Has(log, "Stk: 7 8 9\n"));
  EXPECT_TRUE(Has(log, "I/O: mox G:\nscanner\n  i\n")) << "the characters read and the line end written";
  EXPECT_TRUE(Has(log, "* MoxEnd 3 = 3"));
  // Deep=3 shows that the statistics are taken while the three nonterminals are still on the
  // stack, before the reset clears it.
  EXPECT_TRUE(Has(log, "-0=0Ki trees, Strs=0/30K, Chrs=0/128K, TreTop=0\n  Deep=3/9999, Sets=0/256K"));
  EXPECT_TRUE(Has(log, "\nFailed "));
  EXPECT_FALSE(Has(log, "Success "));
  EXPECT_TRUE(Has(log, "--- 0 --- 0 --- 0 --- 0 --- 0 --- -1"));
  EXPECT_EQ(alerts_shown, std::vector<std::string>{"====>> deep trouble"});
  EXPECT_EQ(ReadText(folder_ / "MOXout.txt"), "// generated so far\n====>> deep trouble");
  EXPECT_EQ(CompileState, -1);
  EXPECT_EQ(InputChannel, 0);
  EXPECT_TRUE(RunFailed());
}

TEST_F(CompileProcess, TheCompilesSystemStateIsTheModifierField) {
  // The modifier word is global, so it is put back after the process has run.
  int32_t kept = CurrentModifierWord();
  // The keys sit in the upper half of the word. The poll returns them in the low bits on top of
  // 0x10000000, hence 0x10000028.
  SetModifierWord(0x28 << 16);  // the application key and Escape
  int32_t state = 0;
  RunOnProcess("state", [&](ProcessRec*) { state = PollSystemState(); });
  SetModifierWord(kept);
  EXPECT_EQ(state, 0x10000028);
}

}  // namespace
}  // namespace mox::testing
