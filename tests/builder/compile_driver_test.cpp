// The compile driver in mode 1: the verdict of a compile through the two
// objects, whichever of them is missing or answers false.
#include "builder/compile_driver.h"

#include <string>

#include "grammar_lib/alert_codes.h"
#include "runtime/run_status.h"
#include "tests/grammar_lib/compile_test_support.h"

namespace mox::testing {
namespace {

// What the test objects answer, and whether they ran.
int32_t scan_answer = 1;
int32_t goal_answer = 1;
// Globals outlive a single test, so SetUp sets both counters to 0 and both answers back to 1; a
// new test object that records something here needs the same reset.
int scans_started = 0;
int goals_run = 0;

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
    return goal_answer;
  }
};

// Installs a test scanner and a test compiler in the globals Gitoken and RunMe, through which
// DoMOXmain reaches them. The raw pointers are kept beside the globals because a test may reset
// either one, and TearDown must still be able to free both objects.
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
  }
  void TearDown() override {
    __Getoken__* base_scanner = Gitoken.get();  // the one MoxBegin made when there was none
    CompileTest::TearDown();
    TypedDeleter<TestScanner>(scanner_object_);
    TypedDeleter<TestCompiler>(compiler_);
    // Freed only if it is neither the test's own scanner, already freed above, nor scanner_, which
    // this fixture does not create. Only pointer values are compared here, so using
    // scanner_object_ after its deletion reads no freed memory.
    if (base_scanner != scanner_object_ && base_scanner != scanner_) TypedDeleter<__Getoken__>(base_scanner);
  }
  TestScanner* scanner_object_ = nullptr;
  TestCompiler* compiler_ = nullptr;
};

struct VerdictCase {
  const char* what;
  int32_t scan, goal;
  bool no_scanner, no_compiler;
  int scans, goals;
  // Null when the scanner start fails: the goal is then not run, and neither verdict word may
  // stand alone on a line.
  const char* word;     // written into the debug channel before the end
  const char* verdict;  // of MoxEnd
};

class DriverVerdict : public CompileDriver, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(DriverVerdict, ModeOneWritesTheVerdictOfTheTwoObjects) {
  const VerdictCase& c = GetParam();
  Grammar("mox G:\nend G.\n");
  scan_answer = c.scan;
  goal_answer = c.goal;
  // The objects are removed after SetUp has installed them, so the driver meets an empty global
  // just as if none had been registered.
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
  // The blank after the word marks the line of MoxEnd, while the word written earlier is followed
  // by a line end. The two searches therefore cannot match each other's text.
  if (std::string(c.verdict) == "\nFailed ") {
    EXPECT_TRUE(RunFailed());
  }
  EXPECT_EQ(CompileState, -1) << "the compile is ended";
  EXPECT_TRUE(Has(log, "--- 0 --- 0 --- 0 --- 0 --- 0 --- 7\n")) << "the library is reset";
}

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
  // The prepared answer declines the question about the odd suffix, so exactly one alert is shown
  // and the goal must not run.
  alert_answer = kAnswerCancel;
  DoMOXmain(1);
  EXPECT_EQ(alerts_shown, std::vector<std::string>{"Compile " + folder_ / "g.txt" + "?"});
  EXPECT_EQ(goals_run, 0);
  EXPECT_TRUE(RunFailed());
}

TEST_F(CompileDriver, NoGrammarChosenEndsTheCompileFailed) {
  // No Grammar call comes first, so the driver has to ask for a file; the empty path queued here
  // is the dialog's answer.
  dialog_answers.paths.push_back("");
  DoMOXmain(1);
  EXPECT_EQ(scans_started, 0);
  EXPECT_EQ(goals_run, 0);
  EXPECT_TRUE(Has(Log(), "* MoxEnd 1 = 1\n")) << Log();
  EXPECT_TRUE(RunFailed());
}

}  // namespace
}  // namespace mox::testing
