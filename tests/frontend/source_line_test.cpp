// The source line of the current token and the debug-line window.
#include "compiler/frontend/source_line.h"

#include <string>

#include "goal_harness.h"

namespace mox::testing {
namespace {

struct LineRun {
  KitRun run;
  std::string line;  // the line node
  int32_t debugging = 0, noisy_scan = 0;
};

class SourceLine : public GoalTest {
 protected:
  // The header, then a token on the line (preceded by that many line ends
  // counted from the header's line 0), with both trace levels at 1.
  LineRun OnLine(const std::string& header, int32_t line, const std::string& before_token = "") {
    std::string text = header + std::string(static_cast<size_t>(line), '\n') + before_token + "x\n";
    if (line == 0) text = header + " " + before_token + "x\n";
    LineRun result;
    result.run = RunFragment(text, [&](GoalFrame&, GoalState&) {
      Debugging = 1;
      NoisyScan = 1;
      LocalTree box;
      bool ok = ntSourceLineNumber(&box);
      result.line = TreeText(box.value);
      result.debugging = Debugging;
      result.noisy_scan = NoisyScan;
      Debugging = 0;
      NoisyScan = 0;
      return ok;
    });
    return result;
  }
};

TEST_F(SourceLine, TheDebugLineRaisesTracingNearItAndEndsItElsewhere) {
  struct Case {
    const char* header;
    int32_t line;
    int32_t debugging, noisy_scan;  // both 1 before the call
  } cases[] = {
      {"mox G: 20", 16, 0, 0}, {"mox G: 20", 17, 2, 1}, {"mox G: 20", 18, 2, 1}, {"mox G: 20", 19, 2, 1},
      {"mox G: 20", 20, 2, 1}, {"mox G: 20", 21, 2, 1}, {"mox G: 20", 22, 0, 0}, {"mox G:", 0, 2, 1},
      {"mox G:", 1, 2, 1},     {"mox G:", 2, 1, 1},     {"mox G:", 40, 1, 1},
  };
  for (const Case& c : cases) {
    LineRun r = OnLine(c.header, c.line);
    EXPECT_TRUE(r.run.result) << c.header << " line " << c.line << r.run.abort_message;
    EXPECT_EQ(r.line, c.line == 0 ? "sl" : "sl[" + std::to_string(c.line) + "]");
    EXPECT_EQ(r.debugging, c.debugging) << c.header << " line " << c.line;
    EXPECT_EQ(r.noisy_scan, c.noisy_scan) << c.header << " line " << c.line;
    EXPECT_EQ(r.run.nt_depth, 0);
  }
}

TEST_F(SourceLine, TheFirstLineIsLineZero) {
  LineRun r = OnLine("mox G:", 0);
  EXPECT_EQ(r.line, "sl") << "sl[0]: the int leaf of 0 is the empty decoration";
}

TEST_F(SourceLine, ALongLineDoesNotMoveTheNextLinesNumber) {
  LineRun r = OnLine("mox G:", 2, "{" + std::string(5000, 'c') + "}\n");
  EXPECT_EQ(r.line, "sl[3]");
}

}  // namespace
}  // namespace mox::testing
