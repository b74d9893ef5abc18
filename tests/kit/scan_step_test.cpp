#include "compiler/kit/scan_step.h"

#include <gtest/gtest.h>

#include <array>

namespace mox {
namespace {

// A 2-state table of 4 columns: the cell of state 1, class 2 is action 5,
// next state 1.
constexpr std::array<int32_t, 8> kTable = {0, 1, 2, 3, 4, 5, 5 << 12 | 1, 7};

TEST(ScanStep, ReadsTheCellInsideTheTableAndTheIndexOutside) {
  struct Row {
    int32_t state, cls, cell;
  } rows[] = {
      {0, 0, 0},        {0, 3, 3},  {1, 2, 5 << 12 | 1}, {1, 3, 7},
      {2, 0, 8},        // past the last cell: the index itself
      {-1, 0, -4},      // before the first cell
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ScanStep(kTable, 4, r.state, r.cls), r.cell) << r.state << "," << r.cls;
  }
}

TEST(ScanStep, SplitsACellIntoActionAndNextState) {
  EXPECT_EQ(ScanAction(110 << 12 | 35), 110);
  EXPECT_EQ(ScanNext(110 << 12 | 35), 35);
  EXPECT_EQ(ScanNext(0xFFF), 0xFFF);
  EXPECT_EQ(ScanAction(0xFFF), 0);
}

}  // namespace
}  // namespace mox
