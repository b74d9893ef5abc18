// The self-check of the state reduction: path-cover inputs, code sequences
// over written cells, and a wrong merge caught.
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

TEST_F(SelfCheck, CodesComeWithTheirPositions) {
  CodeSequence codes, through_moveless, written;
  KitRun run = Run([&] {
    PutDfsm(5, kTable);
    ScanRows rows = CopyRows(6, 5);
    codes = CodesOf(rows, {1, 1, 3, 2, 3}, false);
    // Row 5 steps as row 0 only when asked; as written it goes to row 0
    // without action on any class.
    through_moveless = CodesOf(rows, {4, 2, 3}, true);
    written = CodesOf(rows, {4, 2, 3}, false);
    return true;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_EQ(codes, (CodeSequence{{2, 3}, {4, 2}}));
  EXPECT_EQ(through_moveless, (CodeSequence{{2, 2}}));
  EXPECT_EQ(written, (CodeSequence{}));
}

TEST_F(SelfCheck, PathCoverReachesEveryRowThenEachClassThenTheEnd) {
  std::vector<std::vector<int32_t>> inputs;
  KitRun run = Run([&] {
    PutDfsm(5, kTable);
    inputs = PathCover(CopyRows(6, 5), {1, 2, 3}, 0);
    return true;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  // Rows 0, 1, 2 (by 1 and 2), 3 (1 1), 4 (2 1); row 5 only by class 4.
  ASSERT_EQ(inputs.size(), 15u);
  EXPECT_EQ(inputs[0], (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(inputs[3], (std::vector<int32_t>{1, 1, 0}));
  EXPECT_EQ(inputs[14], (std::vector<int32_t>{2, 1, 3, 0}));
}

TEST_F(SelfCheck, TheReductionPassesAndAWrongMergeIsCaught) {
  struct Row {
    const char* what;
    int32_t j, i;  // a merge by hand; j < 0: the reduction
    bool caught;
  };
  const Row rows[] = {
      {"the reduction", -1, 0, false},
      {"equal rows merged by hand", 4, 3, false},
      {"rows with different codes merged", 2, 1, true},
  };
  for (const Row& row : rows) {
    KitRun run = Run([&] {
      PutDfsm(5, kTable);
      ScanRows before = CopyRows(6, 5);
      std::vector<std::vector<int32_t>> inputs = PathCover(before, {1, 2, 3, 4}, 0);
      LocalInt n;
      if (row.j < 0) {
        ntReduceStates(6, 5, &n);
      } else {
        ntMoveState(6, 5, row.j, row.i, &n);
      }
      CheckSameCodes(before, true, CopyRows(n.value, 5), inputs, false);
      return true;
    });
    EXPECT_EQ(run.returned, !row.caught) << row.what << ": " << run.abort_message;
    if (row.caught) {
      EXPECT_NE(run.abort_message.find("OopsFail !19"), std::string::npos) << run.abort_message;
    }
  }
}

}  // namespace
}  // namespace mox::testing
