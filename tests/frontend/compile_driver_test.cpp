// The compile driver in mode 1: the verdict of a compile through the two
// objects, whichever of them is missing or answers false. It runs in the
// front end's binary: the compile fixture binds the test's thread as the GUI
// process, and builder_tests must run without one.
#include "builder/compile_driver.h"

#include <functional>
#include <string>
#include <vector>

#include "builder/split_state.h"
#include "grammar_lib/compile/alert_codes.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/compile/library_classes.h"
#include "grammar_lib/compile/poll_hooks.h"
#include "grammar_lib/trees/trees.h"
#include "host/display/beep.h"
#include "host/system/clock.h"
#include "host/answers/dest_root.h"
#include "runtime/format/clock_values.h"
#include "runtime/trace/run_status.h"
#include "tests/grammar_lib/compile_test_support.h"

namespace mox::testing {
namespace {

// What the test objects answer, and whether they ran; what the goal does
// besides (throw a restart, age the run, look at the driver's state).
int32_t scan_answer = 1;
int32_t goal_answer = 1;
int scans_started = 0;
// Counted before goal_work runs, so the hook can tell the first run of a compile by goals_run ==
// 1.
int goals_run = 0;
// Runs inside the goal, while the driver's state is live. An exception thrown here leaves MOXmain
// before goal_answer is returned.
std::function<void()> goal_work;
// A bit mask the driver reads through the system_state hook: 1 is Caps Lock, and 7 is Caps Lock,
// Shift and Control together.
int32_t held_keys = 0;

int32_t HeldKeys() { return held_keys; }

class TestScanner : public __Getoken__ {
 public:
  int32_t InitScan() override {
    ++scans_started;
    return scan_answer;
  }
};

class TestCompiler : public __Moxgem__ {
 public:
  int32_t MOXmain() override {
    ++goals_run;
    if (goal_work) goal_work();
    return goal_answer;
  }
};

// Puts the two test objects where the driver looks for them, Gitoken and RunMe. The raw pointers
// are kept beside the adopted references, so that TearDown still reaches both objects after a test
// has reset a reference.
class CompileDriver : public CompileTest {
 protected:
  void SetUp() override {
    CompileTest::SetUp();
    scanner_object_ = NewClassObj<TestScanner>();
    Gitoken = Ref<__Getoken__>::Adopt(scanner_object_);
    compiler_ = NewClassObj<TestCompiler>();
    RunMe = Ref<__Moxgem__>::Adopt(compiler_);
    scans_started = goals_run = 0;
    scan_answer = goal_answer = 1;
    goal_work = nullptr;
    held_keys = 0;
    InstallPollHooks({.system_state = &HeldKeys});
    SplitVerbose = 0;
  }
  void TearDown() override {
    InstallPollHooks({});
    goal_work = nullptr;
    // Must be read before the base TearDown, because the pointer is needed for the deletion after
    // it.
    __Getoken__* base_scanner = Gitoken.get();  // the one MoxBegin made when there was none
    CompileTest::TearDown();
    TypedDeleter<TestScanner>(scanner_object_);
    TypedDeleter<TestCompiler>(compiler_);
    // The first comparison keeps the test scanner, deleted just above, from being deleted twice;
    // the second leaves the base fixture's own scanner_ alone.
    if (base_scanner != scanner_object_ && base_scanner != scanner_) TypedDeleter<__Getoken__>(base_scanner);
  }
  TestScanner* scanner_object_ = nullptr;
  TestCompiler* compiler_ = nullptr;
};

// One row: the objects' answers, which of them is missing, and the expected run counts and log
// texts. A null word means that neither "Failed" nor "Success" may stand on a line of its own. The
// verdict ends in a blank where the word ends in a newline, so a search for one cannot find the
// other.
struct VerdictCase {
  const char* what;
  int32_t scan, goal;
  bool no_scanner, no_compiler;
  int scans, goals;
  const char* word;     // written into the debug channel before the end
  const char* verdict;  // of MoxEnd
};

class DriverVerdict : public CompileDriver, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(DriverVerdict, ModeOneWritesTheVerdictOfTheTwoObjects) {
  const VerdictCase& c = GetParam();
  Grammar("mox G:\nend G.\n");
  scan_answer = c.scan;
  goal_answer = c.goal;
  // Done after SetUp has installed both objects, so the driver meets an empty reference.
  if (c.no_scanner) Gitoken.Reset();
  if (c.no_compiler) RunMe.Reset();
  DoMOXmain(1);
  std::string log = Log();
  EXPECT_EQ(scans_started, c.scans);
  EXPECT_EQ(goals_run, c.goals);
  if (c.word != nullptr) {
    EXPECT_TRUE(Has(log, c.word)) << log;
  } else {
    EXPECT_FALSE(Has(log, "\nFailed\n") || Has(log, "\nSuccess\n")) << log;
  }
  EXPECT_TRUE(Has(log, c.verdict)) << log;
  // Wrapped in a std::string so that the texts are compared and not the pointers.
  if (std::string(c.verdict) == "\nFailed ") {
    EXPECT_TRUE(RunFailed());
  }
  EXPECT_EQ(CompileState, -1) << "the compile is ended";
  EXPECT_TRUE(Has(log, "--- 0 --- 0 --- 0 --- 0 --- 0 --- 7\n")) << "the library is reset";
}

// The scanner start comes before the goal: when it answers 0, scans is 1 and goals is 0. Without
// the scanner object scans stays 0 although the row's answer is 1, since TestScanner is not the
// object asked. Tests are named by index because the descriptions hold blanks, which a test name
// may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriverVerdict,
    ::testing::Values(VerdictCase{"both answer true", 1, 1, false, false, 1, 1, "\nSuccess\n", "\nSuccess "},
                      VerdictCase{"the goal answers false", 1, 0, false, false, 1, 1, "\nFailed\n", "\nFailed "},
                      VerdictCase{"no compiler object", 1, 1, false, true, 1, 0, "\nFailed\n", "\nFailed "},
                      VerdictCase{"the scanner start answers false", 0, 1, false, false, 1, 0, nullptr, "\nFailed "},
                      VerdictCase{"no scanner object: the library's base answers false", 1, 1, true, false, 0, 0,
                                  nullptr, "\nFailed "}),
    [](const ::testing::TestParamInfo<VerdictCase>& row) { return "Case" + std::to_string(row.index); });

TEST_F(CompileDriver, AGrammarIsExpectedWithTheMoxSuffix) {
  Grammar("mox G:\n", "g.txt");
  alert_answer = kAnswerCancel;
  DoMOXmain(1);
  EXPECT_EQ(alerts_shown, std::vector<std::string>{"Compile " + folder_ / "g.txt" + "?"});
  EXPECT_EQ(goals_run, 0);
  EXPECT_TRUE(RunFailed());
}

// An empty path stands for a cancelled dialog. The file is asked for before the scanner starts, so
// neither object runs.
TEST_F(CompileDriver, NoGrammarChosenEndsTheCompileFailed) {
  dialog_answers.paths.push_back("");
  DoMOXmain(1);
  EXPECT_EQ(scans_started, 0);
  EXPECT_EQ(goals_run, 0);
  EXPECT_TRUE(Has(Log(), "* MoxEnd 1 = 1\n")) << Log();
  EXPECT_TRUE(RunFailed());
  EXPECT_EQ(RunExitStatus(), 2) << "nothing compiled";
}

// A compile that succeeds is split: the empty output has no name line, so
// the save dialog names the repackaged file.
TEST_F(CompileDriver, ASuccessfulCompileIsSplit) {
  Grammar("mox G:\nend G.\n");
  dialog_answers.paths.push_back(folder_ / "out.v2");
  DoMOXmain(1);
  std::string log = Log();
  for (const char* line : {"Compiling", "\nSuccess\n", "--> Splittee 0/0 ''\n", "*** File: "}) {
    EXPECT_TRUE(Has(log, line)) << line << "\n" << log;
  }
  EXPECT_EQ(dialog_answers.titles.back(), "repackaged output:");
  EXPECT_EQ(ReadText(folder_ / "out.v2").substr(0, 5), "\r\n.\r\n");
  EXPECT_FALSE(RunFailed());
  EXPECT_EQ(RunExitStatus(), 0);
}

TEST_F(CompileDriver, AFailedSplitFailsTheRun) {
  Grammar("mox G:\nend G.\n");
  dialog_answers.paths.push_back("");  // the save dialog cancelled
  DoMOXmain(1);
  EXPECT_TRUE(Has(Log(), "*** Split failed ***\n")) << Log();
  // Status 1 although the goal succeeded; 2 is kept for runs that compiled nothing.
  EXPECT_EQ(RunExitStatus(), 1);
}

// Caps Lock, Shift and Control alone: no compile, the file to split asked.
TEST_F(CompileDriver, TheSplitKeysAloneSplitWithoutACompile) {
  const struct {
    int32_t keys;
    bool split_only;
  } cases[] = {{7, true}, {7 | 8, false}, {3, false}};
  // The keys must equal 7 exactly: 15 holds the same three bits and one more, yet it asks for the
  // input file like 3 does.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    ResetRunStatus();
    goals_run = 0;
    held_keys = c.keys;
    // Fresh answers for each case, so that titles[0] is the first dialog of this case.
    dialog_answers = DialogAnswers{};
    dialog_answers.paths.push_back("");  // every dialog cancelled
    DoMOXmain(1);
    EXPECT_EQ(goals_run, 0);
    ASSERT_FALSE(dialog_answers.titles.empty());
    EXPECT_EQ(dialog_answers.titles[0], c.split_only ? "MoxC output to split:" : "Input file..");
    EXPECT_EQ(RunExitStatus(), c.split_only ? 1 : 2);
  }
  EXPECT_TRUE(Has(Log(), "*** Split failed ***\n"));
}

TEST_F(CompileDriver, WithoutCapsLockTheStoredTracePointIsCleared) {
  for (int32_t keys : {0, 1}) {
    SCOPED_TRACE(keys);
    // Stored again for each case, as the case without Caps Lock clears it.
    SetReg("PreMoTrig", "-12345 77");
    held_keys = keys;
    dialog_answers.paths.push_back("");
    DoMOXmain(0);
    EXPECT_EQ(Reg("PreMoTrig"), keys == 0 ? "" : "-12345 77");
    EXPECT_EQ(CapsLockLog, keys);
  }
}

TEST_F(CompileDriver, ARestartForAnEmptiedLibraryRunsTheModeAgain) {
  const struct {
    int32_t reason;
    int runs;
  } cases[] = {{kRestartLibraryEmptied, 2}, {5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    goals_run = 0;
    Grammar("mox G:\nend G.\n");
    Grammar("mox G:\nend G.\n");
    dialog_answers.paths.push_back(folder_ / "out.v2");
    goal_work = [&] {
      // Throws in the first run only; a throw in every run would restart the mode again and again.
      if (goals_run == 1) ThrowRestarting(c.reason);
    };
    DoMOXmain(1);
    EXPECT_EQ(goals_run, c.runs);
    EXPECT_EQ(RestartPending, 0) << "the reset clears it";
    // The line must be there exactly when a second run took place, so one expectation serves both
    // cases.
    EXPECT_TRUE(Has(Log(), "--- 0 --- 0 --- 0 --- 0 --- 0 --- 6\n") == (c.runs == 2)) << Log();
    // Otherwise the reset line of the first case would still be found in the second.
    ClearDebugChannel();
  }
}

// The node layout's offset is set before the mode runs and outlives the
// library reset of a restart.
TEST_F(CompileDriver, TheTreeDataOffsetHoldsForEveryRunOfTheMode) {
  // Cleared first, so that the 20 seen by the goal can only have been set during this run.
  TreeDataOffset = 0;
  Grammar("mox G:\nend G.\n");
  Grammar("mox G:\nend G.\n");
  dialog_answers.paths.push_back(folder_ / "out.v2");
  std::vector<int32_t> seen;
  goal_work = [&] {
    seen.push_back(TreeDataOffset);
    if (goals_run == 1) ThrowRestarting(kRestartLibraryEmptied);
  };
  DoMOXmain(1);
  EXPECT_EQ(seen, (std::vector<int32_t>{20, 20}));
  EXPECT_EQ(TreeDataOffset, 20);
}

TEST_F(CompileDriver, ALongRunBeepsOnceAVeryLongOneThreeTimes) {
  const struct {
    int32_t seconds;
    int beeps;
  } cases[] = {{110, 0}, {111, 1}, {998, 1}, {999, 3}};
  host::UseVirtualClock({2026, 12, 27, 0, 19, 30, 0, 0});  // no second passes while a case runs
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    CompileStartTime = 0;
    Grammar("mox G:\nend G.\n");
    // Moving the start back ages the run without waiting: with 111 the run seems to have taken 111
    // seconds while the clock stands still.
    goal_work = [&] { CompileStartTime -= c.seconds; };
    int before = host::BeepCount();
    DoMOXmain(0);
    EXPECT_EQ(host::BeepCount() - before, c.beeps);
    // After the run the variable holds the elapsed seconds and no longer a start time, which is
    // why each case sets it to 0 first.
    EXPECT_EQ(CompileStartTime, c.seconds) << "the elapsed time is kept";
  }
  host::UseRealClock();
  CompileStartTime = 0;
}

TEST_F(CompileDriver, TheDestinationRootIsTheBuildFolderWhileTheDriverRuns) {
  host::SetDestinationRoot(folder_ / "dest");
  std::string seen;
  Grammar("mox G:\nend G.\n");
  // Copied into a string during the run, since DestFolder is empty again once the driver returns.
  goal_work = [&] { seen = DestFolder ? DestFolder->Chars() : ""; };
  DoMOXmain(0);
  EXPECT_EQ(seen, folder_ / "dest");
  EXPECT_FALSE(DestFolder);
  host::SetDestinationRoot("");
}

TEST_F(CompileDriver, ModesTwoAndThreeFailAndOtherModesOnlyCompile) {
  for (int32_t mode : {2, 3}) {
    ResetRunStatus();
    DoMOXmain(mode);
    EXPECT_TRUE(RunFailed()) << mode;
  }
  EXPECT_EQ(goals_run, 0);
  // Drops the failures of modes 2 and 3, so that the exit status at the end speaks for mode 4
  // alone.
  ResetRunStatus();
  Grammar("mox G:\nend G.\n");
  DoMOXmain(4);
  EXPECT_EQ(goals_run, 1);
  EXPECT_TRUE(Has(Log(), "\nSuccess\n"));
  EXPECT_FALSE(Has(Log(), "--> Splittee")) << "no split";
  EXPECT_EQ(RunExitStatus(), 0);
}

TEST_F(CompileDriver, TimelyPacifyShowsAtMostOnceInTwoSeconds) {
  NextTimely = 0;
  TimelyPacify(MakeStr("Copying ", 0, 0), 1500);
  TimelyPacify(MakeStr("Later ", 0, 0), 2);
  EXPECT_EQ(std::string(LastStatusText->Chars()), "Copying ");
  // One second is asked for, not two, because the clock may pass into the next second between the
  // call and this line.
  EXPECT_GE(NextTimely, NowSeconds() + 1);
  LastStatusText.Reset();
}

}  // namespace
}  // namespace mox::testing
