// The splitter's log: the verbose log of the worked case as a golden, the
// procedure texts of log lines, watched procedures, pre-mortem tracing from
// each phase's checkpoints, and the progress updates' gate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "builder/split_log.h"
#include "builder/split_progress.h"
#include "runtime/format/clock_values.h"
#include "split_fixture.h"

namespace mox {
namespace {

using testing::SyntheticProgram;

class SplitLogs : public testing::SplitTest {
 protected:
  void TearDown() override {
    // These switches are globals that outlive the test, so tracing left on here would add lines to
    // the logs of later tests.
    PreMoEnabled = 0;
    PreMoTarget = 0;
    PreMoTracing = 0;
    testing::SplitTest::TearDown();
  }
  // C and A call each other, B is a leaf and M calls into both. The procedures take 1200000 of the
  // main part, which leaves 100000 of other text.
  static SyntheticProgram WorkedCase() {
    return {.procs = {{"B", 300000, {}}, {"C", 300000, {"A"}}, {"A", 300000, {"C", "B"}}, {"M", 300000, {"A", "B"}}},
            .main_size = 1300000};
  }
  static std::string Text(Ref<Str> s) { return s ? std::string(s->Chars(), static_cast<size_t>(s->Length())) : ""; }
};

// A file that cannot be opened reads as an empty string, so a missing golden shows up as a failed
// comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(SplitLogs, TheVerboseLogOfTheWorkedCase) {
  SplitVerbose = 1;
  ASSERT_EQ(Split(WorkedCase()), 3);
  std::string log = Log();
  std::string path = std::string(MOXC_TEST_DATA) + "/builder/worked_case_verbose.log";
  // The variable's presence counts, not its value. The temporary stream is closed at the end of
  // its statement, so the comparison below already reads the new file and passes.
  if (std::getenv("MOXC_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << log;
  }
  EXPECT_EQ(log, ReadFile(path)) << "MOXC_UPDATE_GOLDEN=1 writes it anew after a deliberate change";
}

TEST_F(SplitLogs, ProcedureTextsOfLogLines) {
  ASSERT_EQ(Split({.procs = {{"Alpha", 100, {}}, {"Beta", 100, {"Alpha"}}}}), 1);
  // Beta calls Alpha and so stands after it, at position 2. Its record index is above nProcs,
  // which is how a plain number is told from a position.
  TableRec beta = RecordAt(TablePos{2});
  const struct {
    const char* prefix;
    int32_t p;
    const char* want;
  } cases[] = {
      {"_", 1, "_1 #1: Alpha"},
      {" _", 2, " _2 #2: Beta"},
      {"_", beta.value, "_ #2: Beta"},   // a record index: no position
      {"_", 0, "_0"},
      {"x", -4, "x0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(ProcNameNo(c.prefix, c.p)), c.want) << c.p;
  // Without a prototype number there is no line to take the name from, so the text ends at "#0".
  SetProcData(beta, kProtoNo, 0);
  EXPECT_EQ(Text(ProcNameNo("_", 2)), "_2 #0");
  PkSz = 1234;
  TotSz = 1000000;
  EXPECT_EQ(Text(PkSzText(1)), " PkSz = 1234 TotSz = 1000000");
  EXPECT_EQ(Text(PkSzText(0)), "");
}

TEST_F(SplitLogs, WatchedProceduresLogTheirWalkSteps) {
  WatchProcs = (3 << 16) | 0x2222;  // A's prototype number
  ASSERT_EQ(Split(WorkedCase()), 3);
  std::vector<std::string> steps = LinesStarting("% NxPath _");
  // Without this check the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(steps.empty()) << Log();
  for (const std::string& s : steps) EXPECT_NE(s.find("#3: A ->"), std::string::npos) << s;
}

TEST_F(SplitLogs, APreMortemTargetInEachPhaseStartsTracing) {
  const struct {
    const char* phase;
    int32_t target;
    bool reached;
    bool table_logged;  // the "!!" words come after the second pass
  } cases[] = {
      {"first pass, line 2", 0x40000002, true, true},
      {"second pass, line 4", 0x41000004, true, true},
      {"leaves, position 3", 0x42000003, true, false},
      {"walk, turn 0", 0x43000001, true, false},
      {"walk, turn 5", 0x43000006, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    testing::ClearDebugChannel();
    LogLineCount = 0;
    // Tracing stays on once a target is reached, as the check after the split relies on, so it
    // must be cleared or the unreached case would inherit it.
    PreMoTracing = 0;
    PreMoEnabled = 1;
    // The high byte tells the phase and the low part the step. Walk turns count from 0 but are
    // stored one higher, so turn 5 is 0x43000006, which this short walk does not reach.
    PreMoTarget = c.target;
    ASSERT_EQ(Split(WorkedCase()), 3);
    EXPECT_EQ(PreMoTracing != 0, c.reached);
    EXPECT_EQ(!LinesStarting("!! ").empty(), c.table_logged);
    // Tracing shows the moves and mark changes from the target on.
    EXPECT_EQ(!LinesStarting("% SetPkg ").empty(), c.reached);
  }
}

TEST_F(SplitLogs, ProgressUpdatesAtMostOncePerSecondUnlessForced) {
  int32_t now = NowSeconds();
  // A due time 100 seconds ahead keeps the unforced call from being due even on a slow machine.
  NextPacify = now + 100;
  PacifyMe(0, nullptr);
  EXPECT_EQ(NextPacify, now + 100) << "not due: nothing shown";
  PacifyMe(1, nullptr);
  EXPECT_GE(NextPacify, now + 1);
  // This upper bound proves that the forced call set a new time, since the old now + 100 would
  // pass the lower one too. The second of slack allows for a clock tick between the two readings.
  EXPECT_LE(NextPacify, now + 2);
}

}  // namespace
}  // namespace mox
