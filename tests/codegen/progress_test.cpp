// Progress lines: the text of each progress code in the status window, never
// in the generated file, and at most one line shown per 999 ms.
#include <string>
#include <vector>

#include "compiler/codegen/text/progress.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/alert_codes.h"
#include "grammar_lib/compile/scanner_hooks.h"
#include "tests/codegen/codegen_fixture.h"

namespace mox::testing {
namespace {

using codegen::ntProgress;

class ProgressLines : public CodegenTest {
 protected:
  static std::vector<std::string> LinesSince(size_t from) {
    std::vector<std::string> lines = StatusLines();
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(from));
    return lines;
  }
};

constexpr int32_t kNoText = 31;  // not a string id

TEST_F(ProgressLines, EachCodeShowsItsTextAndTwoBlanks) {
  struct Row {
    int32_t n;
    int32_t v;           // kNoText, a number, or -1: the id of "foo"
    const char* status;  // the line shown
  };
  constexpr int32_t kFoo = -1;
  const Row rows[] = {
      {12, kFoo, "Gen #12  ntfoo  "},
      {9999, 5, "Scanner info 5  "},
      {10000, 7, "Scanner cycle 7  "},
      {10001, 3, "Scanner FSM 3  "},
      {10002, 6, "Scanner halt fix  "},
      {10003, 6, "Scanner tables  "},
      {10010, 2, "Scanner code 2  "},
      {10004, kFoo, "Gen #10004  ntfoo  "},
      {0, kFoo, "Ln# 17  foo  "},
      {-1, 0, "Prototypes  "},
      {-2, 0, "Scanner vars  "},
      {-5, 0, "  "},
      {12, kNoText, "Gen #12  nt  "},
      {0, kNoText, "Ln# 17    "},
  };
  for (const Row& row : rows) {
    std::vector<std::string> before = StatusLines();
    KitRun run = Run([&] {
      TokenStart = 17 * 4096 + 5;
      return ntProgress(row.n, row.v == kFoo ? StringId("foo") : row.v);
    });
    ASSERT_TRUE(run.returned) << row.n << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.n;
    EXPECT_EQ(run.output, "") << row.n << ": nothing in the generated file";
    EXPECT_EQ(run.nt_depth, 0);
    std::vector<std::string> lines = StatusLines();
    ASSERT_EQ(lines.size(), before.size() + 1) << row.n;
    EXPECT_EQ(lines.back(), row.status) << row.n;
  }
}

TEST_F(ProgressLines, ALineWithinASecondWaitsForThePollWithoutItsBlanks) {
  struct Row {
    const char* what;
    std::vector<int32_t> calls;        // the progress codes shown in a row
    std::vector<std::string> at_once;  // the lines shown before the clock moves
    std::string later;                 // the line the poll shows 1000 ms later
  };
  const Row rows[] = {
      {"the second waits", {1, 2}, {"Gen #1  ntfoo  "}, "Gen #2  ntfoo"},
      {"a third replaces it", {1, 2, 3}, {"Gen #1  ntfoo  "}, "Gen #3  ntfoo"},
  };
  for (const Row& row : rows) {
    size_t from = StatusLines().size();
    std::vector<std::string> at_once;
    std::vector<std::string> too_soon;
    KitRun run = Run([&] {
      int32_t foo = StringId("foo");
      bool ok = true;
      for (int32_t n : row.calls) ok = ntProgress(n, foo) && ok;
      at_once = LinesSince(from);
      host::AdvanceVirtualClock(500);
      CalledOften();
      too_soon = LinesSince(from);
      host::AdvanceVirtualClock(500);
      CalledOften();
      return ok;
    });
    ASSERT_TRUE(run.result) << row.what << ": " << run.abort_message;
    EXPECT_EQ(at_once, row.at_once) << row.what;
    EXPECT_EQ(too_soon, row.at_once) << row.what << ": nothing new before 999 ms";
    std::vector<std::string> lines = StatusLines();
    ASSERT_EQ(lines.size(), from + row.at_once.size() + 1) << row.what;
    EXPECT_EQ(lines.back(), row.later) << row.what;
    EXPECT_EQ(run.output, "") << row.what;
  }
}

// The poll a progress line begins with offers to cancel while the two
// cancel keys are held; a cancel ends the compile before the line is shown.
TEST_F(ProgressLines, ACancelAtTheProgressPollEndsTheCompile) {
  HoldKeys(8 | 32);  // the application key and Escape
  alert_answer = kAnswerCancel;
  KitRun run = Run([] { return ntProgress(12, StringId("foo")); });
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(alerts_shown, std::vector<std::string>{"Cancel compile?"});
  EXPECT_TRUE(Has(run.debug, "* Aborting User killed")) << run.debug;
  EXPECT_EQ(StatusLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace mox::testing
