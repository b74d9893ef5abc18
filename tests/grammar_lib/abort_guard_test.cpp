// Abortit's report, the runaway guard of EnterEx, and the poll with its
// status line and the cancel question.
#include <string>
#include <vector>

#include "compile_test_support.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/alert_codes.h"
#include "grammar_lib/compile/scanner_hooks.h"
#include "grammar_lib/compile/compile_services.h"
#include "grammar_lib/channels/input_text.h"
#include "grammar_lib/channels/io_ring.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/compile/poll_hooks.h"
#include "grammar_lib/channels/scanner_reader.h"
#include "grammar_lib/compile/status_hook.h"
#include "host/system/clock.h"
#include "runtime/trace/checkpoints.h"

namespace mox::testing {
namespace {

// The installed hooks have no access to the fixture, so what they receive is kept at namespace
// scope. SetUp must empty both lists, or one test would see the texts of another.
std::vector<std::string> clipped;
void RecordClip(Ref<Str> text) { clipped.emplace_back(text ? text->Chars() : ""); }

std::vector<std::string> status_lines;
void RecordStatus(Ref<Str> text) { status_lines.emplace_back(text ? text->Chars() : ""); }

// What the system_state hook answers at a poll. The starting value raises no question; tests that
// want "Cancel compile?" add 0x28 to it.
int32_t held_state = 0x10000000;
int32_t HeldKeys() { return held_state; }

class AbortGuard : public CompileTest {
 protected:
  void SetUp() override {
    CompileTest::SetUp();
    clipped.clear();
    status_lines.clear();
    held_state = 0x10000000;
    InstallPollHooks({.system_state = &HeldKeys, .clip_text = &RecordClip});
    InstallStatusHooks({.status_msg = &RecordStatus});
  }
  // The hooks and the clock are global, so they are put back before the base class shuts down. A
  // virtual clock left installed would stand still in the tests that follow.
  void TearDown() override {
    InstallPollHooks({});
    InstallStatusHooks({});
    host::UseRealClock();
    CompileTest::TearDown();
  }

  // Aborts with the message (null: none) and returns what the debug log got.
  static std::string AbortWith(const char* message) {
    // Clearing first means the returned text belongs to this abort alone. Abortit does not return
    // but throws host::ThreadEnd, which has to be caught here before the log can be read.
    ClearDebugChannel();
    EXPECT_THROW(Abortit(message != nullptr ? MakeStr(message, 0, 0) : nullptr), host::ThreadEnd);
    return Log();
  }
};

TEST_F(AbortGuard, TheMessageAsTheReportShowsIt) {
  // A message that brings its own "===" is shown as it is, any other gets "====>> " in front. The
  // "* Aborting" line carries the given text unchanged in both cases.
  struct Case {
    const char* message;
    std::string shown;
  } cases[] = {
      {"bad rule", "====>> bad rule"},
      {"=== own arrow", "=== own arrow"},
      {"?name taken by name3", "====>> ?name taken by name3"},
  };
  for (const Case& c : cases) {
    alerts_shown.clear();
    std::string log = AbortWith(c.message);
    EXPECT_TRUE(Has(log, "* Aborting " + std::string(c.message) + "\n")) << log;
    EXPECT_TRUE(Has(log, c.shown + " near MOX line 1\n")) << log;
    EXPECT_EQ(alerts_shown, std::vector<std::string>{c.shown});
  }
  // The list was not cleared between the cases, so a single entry also proves that the two
  // messages without "?" put nothing on the clipboard.
  EXPECT_EQ(clipped, std::vector<std::string>{"name3"}) << "the last word of a '?' message";
}

TEST_F(AbortGuard, WithoutAMessageTheCheckpointsNameThePlace) {
  // The three checkpoints are locals, so all of them are still alive when Abortit runs. The report
  // names the innermost, rule_err, and then the outermost, ntgoal; ntrule between them is left
  // out.
  auto three_deep = [](const char* message) {
    Checkpoints a("ntgoal", MakeLocation(kModCompiler, 1));
    Checkpoints b("ntrule", MakeLocation(kModCompiler, 2));
    Checkpoints c("rule_err", MakeLocation(kModCompiler, 3));
    Abortit(message != nullptr ? MakeStr(message, 0, 0) : nullptr);
  };
  // No message and "Syntax ERROR" must give the same report: both are replaced by "Syntax error"
  // and the checkpoint names with their locations.
  for (const char* message : {static_cast<const char*>(nullptr), "Syntax ERROR"}) {
    ClearDebugChannel();
    alerts_shown.clear();
    EXPECT_THROW(three_deep(message), host::ThreadEnd);
    EXPECT_TRUE(Has(Log(), "====>> Syntax error rule_err 7+3 ntgoal   7+1 near MOX line 1\n")) << Log();
  }
}

// The report names the source position's line counted from 1 and hands the
// message without its arrow to the installed error report.
std::vector<std::string> reports;
void RecordReport(const std::string&, int32_t line, const std::string& message) {
  reports.push_back(std::to_string(line) + ": " + message);
}

TEST_F(AbortGuard, TheLineIsCountedFromOneAndTheErrorReportGetsIt) {
  reports.clear();
  SetErrorReportHook(&RecordReport);
  struct Case {
    int32_t position;
    const char* message;
    const char* line;
    const char* report;
  } cases[] = {
      {0, "bad rule", "====>> bad rule near MOX line 1\n", "1: bad rule"},
      {(2 << 12) | 7, "bad rule", "====>> bad rule near MOX line 3\n", "3: bad rule"},
      {(9 << 12) | 0xFFF, "=== own arrow", "=== own arrow near MOX line 10\n", "10: === own arrow"},
  };
  for (const Case& c : cases) {
    SrcPos = c.position;
    std::string log = AbortWith(c.message);
    EXPECT_TRUE(Has(log, c.line)) << log;
    // Comparing the whole list shows that each abort calls the hook exactly once.
    EXPECT_EQ(reports, std::vector<std::string>{c.report});
    reports.clear();
  }
  // TearDown does not remove this hook, so the test has to, or later aborts would go on adding to
  // reports.
  SetErrorReportHook(nullptr);
}

TEST_F(AbortGuard, APendingMessageReplacesTheGivenOne) {
  // The deferred message wins over "other". Abortit also uses it up: the flag and the stored text
  // must both be gone afterwards, or the next EnterEx would abort again.
  DeferAbortWith(MakeStr("User killed", 0, 0));
  std::string log = AbortWith("other");
  EXPECT_TRUE(Has(log, "* Aborting User killed\n"));
  EXPECT_EQ(DeferAbort, 0);
  EXPECT_EQ(PendingAbortMessage(), nullptr);
}

TEST_F(AbortGuard, TheErrorLineFollowsTheMessageAndKeepsItOutOfTheOutput) {
  Grammar("mox G:\n");
  ASSERT_EQ(MoxBegin(), 1);
  WriteS(MakeStr("before\n", 0, 0));
  // From here on the written text is captured as the error line as well as going to the output. It
  // appears under the message in the log without its final tab, while the output keeps the tab.
  BeginErrorLine();
  WriteS(MakeStr("x := ", 0, 0));
  WriteC('y');
  WriteC('\t');
  std::string log = AbortWith("type mismatch");
  EXPECT_TRUE(Has(log, "====>> type mismatch near MOX line 1\n====>> x := y\n")) << log;
  EXPECT_EQ(ReadText(Output()), "before\r\nx := y\t") << "the message is not written where an error line was captured";
}

TEST_F(AbortGuard, TheNonterminalStackShowsRunsAndTheDeepestExcursion) {
  // Builds a stack, leaves some of it and cuts the part between "Stk:" and "I/O:" out of the
  // report. The reset is needed because each call expects to start from depth 0.
  auto stack_of = [](const std::vector<int32_t>& entries, int32_t leave) {
    ResetNtStack();
    for (int32_t n : entries) EnterEx(n);
    // A negative number leaves that nonterminal. They must be left from the last entry backwards,
    // since leaving one that is not on top aborts.
    for (int32_t i = 0; i < leave; ++i) EnterEx(-entries[entries.size() - 1 - static_cast<size_t>(i)]);
    std::string log = AbortWith("x");
    size_t at = log.find("Stk:");
    return log.substr(at, log.find("\nI/O: ") - at);
  };
  EXPECT_EQ(stack_of({1, 2, 3}, 0), "Stk: 1 2 3");
  // A long run of equal entries is shortened with "..." before its last one.
  EXPECT_EQ(stack_of(std::vector<int32_t>(30, 5), 0), "Stk: 5 5 5 5 5 5 5 5 5 ... 5");
  // After leaving 4 and 3 the stack is 1 2. The entries above it are still reported, behind "++"
  // and the current depth 2, so the deepest point reached stays visible.
  EXPECT_EQ(stack_of({1, 2, 3, 4}, 2), "Stk: 1 2\n2 ++ 3 4");
  std::vector<int32_t> twenty;
  for (int32_t n = 1; n <= 20; ++n) twenty.push_back(n);
  EXPECT_EQ(stack_of(twenty, 0), "Stk: 1 2 3 4 5 6 7 8 9 10 11 12 13 14\n 15 16 17 18 19 20");
}

TEST_F(AbortGuard, TheRingHoldsTheLast1023CharactersOfIO) {
  Grammar(std::string(1500, 'r'));
  ASSERT_EQ(MoxBegin(), 1);
  for (int32_t i = 0; i < 1400; ++i) ReadCh();
  for (int32_t i = 0; i < 100; ++i) WriteC('w');
  WriteS(MakeStr("strings stay out", 0, 0));
  // 1400 characters read and 100 written make 1500, of which the last 1023 remain: 923 r and 100
  // w. The string given to WriteS does not count.
  EXPECT_EQ(IoRingText(), std::string(923, 'r') + std::string(100, 'w'));
  std::string log = AbortWith("x");
  std::string shown = log.substr(log.find("I/O: ") + 5);
  shown = shown.substr(0, shown.find("* MoxEnd"));
  std::erase(shown, '\n');
  // The report's own line end enters the ring before it is printed and pushes out one more r,
  // hence 922. That line end and the breaks added by the log were erased above.
  EXPECT_EQ(shown, std::string(922, 'r') + std::string(100, 'w'))
      << "the ring after the report's line end, broken into lines of the debug log";
}

TEST_F(AbortGuard, OnlyTheFirstAbortShowsTheAlert) {
  // Any value but 0 will do here; it shows that the abort clears the start time.
  CompileStartTime = 77;
  AbortCount = 1;  // an abort already under way
  AbortWith("again");
  EXPECT_TRUE(alerts_shown.empty());
  EXPECT_EQ(CompileStartTime, 0);
  EXPECT_EQ(AbortCount, 0) << "the library was reset";
}

TEST_F(AbortGuard, AbortIntDefersUnlessTheLineIsZero) {
  // With a line other than 0 the call only logs, stores the message and returns 0. The abort
  // itself happens at the next EnterEx, which finds it pending.
  EXPECT_EQ(AbortInt(MakeStr("Bad node", 0, 0), 12, 7), 0);
  EXPECT_EQ(DeferAbort, 1);
  EXPECT_EQ(Log(), "Died at line 12 with #7");
  EXPECT_THROW(EnterEx(1), host::ThreadEnd);
  EXPECT_TRUE(Has(Log(), "* Aborting Bad node\n"));
  ClearDebugChannel();
  EXPECT_THROW(AbortInt(MakeStr("now", 0, 0), 0, 3), host::ThreadEnd);
  EXPECT_TRUE(Has(Log(), " with #3\n* Aborting now\n")) << Log();
}

TEST_F(AbortGuard, LeavingsThatDoNotMatchAbort) {
  struct Case {
    // Positive numbers enter and negative ones leave. In the first case 6 is on top, so leaving 5
    // is a mismatch; in the others the stack is already empty. The second case also relies on the
    // first abort having emptied the stack, where 6 was still standing.
    std::vector<int32_t> calls;
    const char* report;
  } cases[] = {
      {{6, -5}, "Mismatch leaving 5\n"},
      {{-3}, "Underflow leaving 3\n"},
      {{4, -4, -4}, "Underflow leaving 4\n"},
  };
  for (const Case& c : cases) {
    ClearDebugChannel();
    auto calls = [&] {
      for (int32_t n : c.calls) EnterEx(n);
    };
    EXPECT_THROW(calls(), host::ThreadEnd);
    EXPECT_TRUE(Has(Log(), c.report)) << Log();
    EXPECT_TRUE(Has(Log(), "* Aborting Runaway Recursion\n"));
  }
  EnterEx(6);
  EnterEx(-6);
  EXPECT_EQ(NtDepth, 0);
  // The maximum keeps the deepest level reached, even though the depth is back at 0.
  EXPECT_EQ(NtMaxDepth, 1);
}

TEST_F(AbortGuard, TracingSwitchesOnNearTheLimit) {
  // Entering 9991 levels leaves tracing off and the 9992nd sets it to 2, so the last calls before
  // the limit are in the log. Depth 9999 is still accepted; the next entry aborts.
  for (int32_t n = 1; n <= 9991; ++n) EnterEx(n);
  EXPECT_EQ(Debugging, 0);
  EnterEx(9992);
  EXPECT_EQ(Debugging, 2);
  for (int32_t n = 9993; n <= 9999; ++n) EnterEx(n);
  EXPECT_EQ(NtDepth, 9999);
  EXPECT_THROW(EnterEx(10000), host::ThreadEnd);
  EXPECT_TRUE(Has(Log(), "RunawayRecur calling 10000\n"));
}

TEST_F(AbortGuard, TheCancelKeysWithTheAnswerCancelEndTheCompileAtTheNextEnterEx) {
  held_state = 0x10000000 | 0x28;
  alert_answer = kAnswerOk;
  EnterEx(1);
  EXPECT_EQ(alerts_shown, std::vector<std::string>{"Cancel compile?"});
  EXPECT_EQ(DeferAbort, 0) << "OK goes on";
  // Makes the next poll due at once. Without this EnterEx(2) could come too soon after the first
  // poll to ask again.
  NextPollTime = 0;
  alert_answer = kAnswerCancel;
  ClearDebugChannel();
  // One call does both: its poll asks the question, the answer defers the abort, and the same
  // EnterEx then throws.
  EXPECT_THROW(EnterEx(2), host::ThreadEnd);
  EXPECT_TRUE(Has(Log(), "* Aborting User killed\n")) << Log();
  EXPECT_EQ(alerts_shown, (std::vector<std::string>{"Cancel compile?", "Cancel compile?"}))
      << "a cancel shows no stop alert";
}

TEST_F(AbortGuard, APollAtMostEvery100Milliseconds) {
  // The virtual clock moves only when told to, so the two calls below happen at the same instant.
  host::UseVirtualClock({2026, 3, 5, 4, 14, 7, 9, 0});
  NextPollTime = 0;
  held_state = 0x10000000 | 0x28;
  CalledOften();
  CalledOften();
  EXPECT_EQ(alerts_shown.size(), 1u) << "the second poll came too soon";
  host::AdvanceVirtualClock(99);
  CalledOften();
  EXPECT_EQ(alerts_shown.size(), 2u);
  EXPECT_EQ(LastSystemState, 0x10000028);
  int32_t total = PollTotal;
  AbortCount = 1;
  CalledOften();
  EXPECT_EQ(PollTotal, total) << "no poll while an abort is under way";
}

TEST_F(AbortGuard, StatusLinesAtMostOnceASecond) {
  host::UseVirtualClock({2026, 3, 5, 4, 14, 7, 9, 0});
  NextPollTime = 0;
  // fnmsgout turns the writes that follow into a status line, and WriteLx completes it.
  auto status = [](const char* text) {
    fnmsgout();
    WriteS(MakeStr(text, 0, 0));
    WriteLx();
  };
  status("Parsing  ");
  EXPECT_EQ(status_lines, std::vector<std::string>{"Parsing  "});
  // The log gets the line with the time of day, which is the 14, 7, 9 of the virtual clock.
  EXPECT_TRUE(Has(Log(), "{Parsing   14:07:09}")) << Log();
  status("Rules  ");
  EXPECT_EQ(status_lines.size(), 1u) << "within the second the line waits";
  ASSERT_NE(PendingStatus.get(), nullptr);
  // Only one line can wait. "Rules" already does, so this one is lost and never reaches the hook.
  status("dropped");
  host::AdvanceVirtualClock(1000);
  CalledOften();
  // The poll after the second has passed sends the waiting line. Its trailing blanks are gone,
  // while the line sent directly kept them.
  EXPECT_EQ(status_lines, (std::vector<std::string>{"Parsing  ", "Rules"}));
  EXPECT_EQ(PendingStatus.get(), nullptr);
  EXPECT_EQ(OutStatusLog.get(), nullptr);
}

TEST_F(AbortGuard, ManyPollsWithoutIOMarkTheRing) {
  host::UseVirtualClock({2026, 3, 5, 4, 14, 7, 9, 0});
  // The clock stands still, so these calls only raise the count. The next one, made when a poll is
  // due, brings it to 9999, puts a single "." in the ring and the log, and starts the count again.
  for (int32_t i = 0; i < 9998; ++i) CalledOften();
  EXPECT_EQ(IoCount, 0);
  host::AdvanceVirtualClock(100);
  CalledOften();
  EXPECT_EQ(IoRingText(), ".");
  EXPECT_EQ(PollCount, 0);
  EXPECT_EQ(Log(), " .");
}

}  // namespace
}  // namespace mox::testing
