// The reduction of the state table: merged rows, redirected and renumbered
// moves, and the class-0 move of comment-like rows.
#include "compiler/scanner_gen/state_reduction.h"

#include <string>
#include <vector>

#include "compiler/kit/frame.h"
#include "tests/scanner_gen/scanner_gen_fixture.h"

namespace mox::testing {
namespace {

using scanner_gen::ntIllegals2Comments;
using scanner_gen::ntReduceStates;
using StateReduction = KitTest;

using Rows = std::vector<std::vector<int32_t>>;

// Reads the first n rows of the table back from the image, where the cells start at 8 and lie row
// after row: with w = 2, class 1 of row 1 is cell 8 + 1 * 2 + 1 = 11.
Rows RowsOf(int32_t n, int32_t w) {
  Rows rows(static_cast<size_t>(n));
  for (int32_t r = 0; r < n; ++r) {
    for (int32_t y = 0; y < w; ++y) rows[static_cast<size_t>(r)].push_back(CellAt(8 + r * w + y));
  }
  return rows;
}

TEST_F(StateReduction, EqualAndEmptyRowsAreMerged) {
  struct Row {
    const char* what;
    Rows table;
    Rows after;
    std::string trace;
  };
  // Move(a, s) is action a and next row s, and " S1/2." in the trace says that row 2 was merged
  // into row 1. In the last case 4 goes into 3 first, then 2 into 1; old row 3 thereby becomes row
  // 2, which turns Move(0, 3) into Move(0, 2).
  const Row rows[] = {
      {"nothing to merge", {{Move(0, 1), kNone}, {kNone, Move(1, 0)}}, {{Move(0, 1), kNone}, {kNone, Move(1, 0)}}, ""},
      // Rows 1 and 2 equal: 2 goes, the move into 2 goes to 1, 3 becomes 2.
      {"equal rows, moves redirected, rows above moved down",
       {{Move(0, 1), Move(2, 2)}, {Move(1, 3), kNone}, {Move(1, 3), kNone}, {Move(0, 0), Move(3, 2)}},
       {{Move(0, 1), Move(2, 1)}, {Move(1, 2), kNone}, {Move(0, 0), Move(3, 1)}},
       " S1/2."},
      {"a moveless row into row 0", {{Move(0, 1), kNone}, {kNone, kNone}}, {{Move(0, 0), kNone}}, " S0/1."},
      // Rows 1 and 2 differ only in their next rows (3 and 4) until 4
      // merges into 3.
      {"a merge makes rows equal",
       {{Move(1, 1), Move(1, 2)}, {Move(0, 3), kNone}, {Move(0, 4), kNone}, {kNone, Move(2, 0)},
        {kNone, Move(2, 0)}},
       {{Move(1, 1), Move(1, 1)}, {Move(0, 2), kNone}, {kNone, Move(2, 0)}},
       " S3/4. S1/2."},
  };
  for (const Row& row : rows) {
    Rows after;
    LocalInt n;
    int32_t w = static_cast<int32_t>(row.table[0].size());
    KitRun run = Run([&] {
      PutDfsm(w, row.table);
      bool ok = ntReduceStates(static_cast<int32_t>(row.table.size()), w, &n);
      // The reduction works in place and stores the new row count in n, so just the rows that
      // remain are read back.
      after = RowsOf(n.value, w);
      return ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(after, row.after) << row.what;
    EXPECT_EQ(run.debug, row.trace) << row.what;
  }
}

TEST_F(StateReduction, CommentLikeRowsTakeTheirMoveOnClassZero) {
  // Action 2 and next row 1, which is the row under test itself: it loops on nearly every class,
  // as the inside of a comment does.
  constexpr int32_t v = Move(2, 1);
  struct Row {
    const char* what;
    std::vector<int32_t> row;
    int32_t class0;
  };
  // Class 0 takes the move shared by classes 1 to 3 when at least five later classes have it too.
  // In the first case classes 4 to 7 make four, one too few. A class 0 that already moves is kept.
  const Row rows[] = {
      {"four further classes", {kNone, v, v, v, v, v, v, v, 0}, kNone},
      {"five further classes", {kNone, v, v, v, v, v, v, v, v}, v},
      {"class 0 already moves", {Move(1, 0), v, v, v, v, v, v, v, v}, Move(1, 0)},
      {"classes 1 to 3 differ", {kNone, v, Move(2, 0), v, v, v, v, v, v}, kNone},
      {"the move to row 0 without action", {kNone, 0, 0, 0, 0, 0, 0, 0, 0}, kNone},
  };
  for (const Row& row : rows) {
    int32_t class0 = 0;
    int32_t w = static_cast<int32_t>(row.row.size());
    KitRun run = Run([&] {
      // Row 0 is filled with kNone, so the row under test is row 1 and its class-0 cell is 8 + w,
      // which is 17 for these nine classes.
      PutDfsm(w, {std::vector<int32_t>(static_cast<size_t>(w), kNone), row.row});
      bool ok = ntIllegals2Comments(2, w);
      class0 = CellAt(8 + w);
      return ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_EQ(class0, row.class0) << row.what;
    // The ZZ trace must appear exactly when class 0 took v; a kept Move(1, 0) leaves none.
    EXPECT_EQ(run.debug.find("ZZ") != std::string::npos, row.class0 == v) << row.what << ": " << run.debug;
    if (row.class0 == v) {
      EXPECT_NE(run.debug.find("ZZ1 "), std::string::npos) << run.debug;
    }
  }
}

}  // namespace
}  // namespace mox::testing
