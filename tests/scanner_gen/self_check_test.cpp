// The self-check of the state reduction: the exact check over pairs of rows
// passes the reduction and merges of equal rows, and catches wrong merges,
// also one whose effect shows only steps later.
#include "compiler/scanner_gen/self_check.h"

#include <string>
#include <vector>

#include "compiler/kit/frame.h"
#include "compiler/scanner_gen/state_reduction.h"
#include "tests/scanner_gen/scanner_gen_fixture.h"

namespace mox::testing {
namespace {

using namespace scanner_gen;  // NOLINT: the module under test
using SelfCheck = KitTest;
using Rows = std::vector<std::vector<int32_t>>;

// Row 0: class 1 to row 1, class 2 to row 2. Rows 1 and 2 end a token on
// class 3 with different codes; rows 3 and 4 are equal, row 5 moveless.
const Rows kTable = {
    {kNone, Move(0, 1), Move(0, 2), kNone, Move(0, 5)},
    {kNone, Move(0, 3), kNone, Move(1, 0), kNone},
    {kNone, Move(0, 4), kNone, Move(2, 0), kNone},
    {kNone, kNone, kNone, Move(3, 0), kNone},
    {kNone, kNone, kNone, Move(3, 0), kNone},
    {kNone, kNone, kNone, kNone, kNone},
};

// Rows 1 and 2 differ only in where class 1 leads: to row 4 and row 3,
// which row 0 also reaches directly (classes 4 and 3) and which end a token
// on class 2 with different codes. Merging row 2 into row 1 changes what
// "2 1 2" scans to, though every row's first steps stay as they were: the
// shortest string to each row and one class more do not see it.
const Rows kLater = {
    {kNone, Move(0, 1), Move(0, 2), Move(0, 3), Move(0, 4)},
    {kNone, Move(0, 4), kNone, kNone, kNone},
    {kNone, Move(0, 3), kNone, kNone, kNone},
    {kNone, kNone, Move(1, 0), kNone, kNone},
    {kNone, kNone, Move(2, 0), kNone, kNone},
};

TEST_F(SelfCheck, TheReductionPassesAndAWrongMergeIsCaught) {
  struct Row {
    const char* what;
    const Rows* table;
    int32_t j, i;     // a merge by hand; j < 0: the reduction
    bool as_start;    // moveless rows before step as row 0, as the reduction merges them there
    std::vector<int32_t> classes;
    bool caught;
  };
  const Row rows[] = {
      {"the reduction", &kTable, -1, 0, true, {1, 2, 3, 4}, false},
      {"equal rows merged by hand", &kTable, 4, 3, false, {1, 2, 3, 4}, false},
      {"a moveless row merged into row 0", &kTable, 5, 0, true, {1, 2, 3, 4}, false},
      {"rows with different codes merged", &kTable, 2, 1, false, {1, 2, 3, 4}, true},
      {"the same merge where no class tells them apart", &kTable, 2, 1, false, {1, 2, 4}, false},
      {"a merge whose effect shows two steps later", &kLater, 2, 1, false, {1, 2, 3, 4}, true},
      {"the reduction of that table", &kLater, -1, 0, true, {1, 2, 3, 4}, false},
  };
  for (const Row& row : rows) {
    const int32_t n = static_cast<int32_t>(row.table->size());
    KitRun run = Run([&] {
      PutDfsm(5, *row.table);
      ScanRows before = CopyRows(n, 5);
      LocalInt reduced;
      if (row.j < 0) {
        ntReduceStates(n, 5, &reduced);
      } else {
        ntMoveState(n, 5, row.j, row.i, &reduced);
      }
      CheckSameScanner(before, row.as_start, CopyRows(reduced.value, 5), row.classes);
      return true;
    });
    EXPECT_EQ(run.returned, !row.caught) << row.what << ": " << run.abort_message;
    if (row.caught) {
      EXPECT_NE(run.abort_message.find("OopsFail !19"), std::string::npos) << row.what << ": " << run.abort_message;
    }
  }
}

// A moveless row steps as row 0 only when the table before the reduction
// is read that way; as written it goes to row 0 without an action.
TEST_F(SelfCheck, AMovelessRowStepsAsTheStartRowOnlyWhenAsked) {
  const Rows moveless_after_a = {
      {kNone, Move(0, 1), Move(1, 0)},
      {kNone, kNone, kNone},
  };
  const Rows start_only = {
      {kNone, Move(0, 0), Move(1, 0)},
  };
  for (bool as_start : {true, false}) {
    KitRun run = Run([&] {
      PutDfsm(3, moveless_after_a);
      ScanRows before = CopyRows(2, 3);
      PutDfsm(3, start_only);
      CheckSameScanner(before, as_start, CopyRows(1, 3), {1, 2});
      return true;
    });
    EXPECT_EQ(run.returned, as_start) << as_start << ": " << run.abort_message;
  }
}

}  // namespace
}  // namespace mox::testing
