// Generated grammars of 500 and 5,000 rules compiled by moxc: every function
// of MOXout.txt stands exactly once, byte for byte, in the segmented
// program, and no segment calls into a later one. The grammars hold
// reachable rules in blocks whose members call each other (cycles) and call
// later blocks, rules whose names differ from others only in case, a rule
// calling 150 others (a long call-tree line), and an unreachable cycle.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/app/run_moxc.h"
#include "tests/tools/split_oracle.h"
#include "tests/tools/v2check.h"

namespace {

// Rules R0..R(n-1) in blocks of ten: each calls a rule of a later block, at
// times one of its own block, and every tenth a twin r<i>; Wide calls the
// first 150; U0..U(m-1) call each other round and are never reached.
std::string GeneratedGrammar(int n) {
  std::mt19937 random(static_cast<uint32_t>(n));
  auto pick = [&](int from, int to) { return from + static_cast<int>(random() % static_cast<uint32_t>(to - from)); };
  std::string rules = "G -> R0 ;\n";
  for (int i = 0; i < n; ++i) {
    int block = i / 10 * 10;
    std::string sequence = "'a'";
    if (block + 10 < n) sequence += " R" + std::to_string(pick(block + 10, n));
    if (random() % 10 < 3) sequence += " R" + std::to_string(pick(block, std::min(block + 10, n)));
    if (i % 10 == 0) sequence += " r" + std::to_string(i);
    rules += "R" + std::to_string(i) + " -> " + sequence + " | 'b' ;\n";
    if (i % 10 == 0) rules += "r" + std::to_string(i) + " -> 'd' ;\n";
  }
  rules += "Wide -> 'w'";
  for (int i = 0; i < std::min(n, 150); ++i) rules += " R" + std::to_string(i);
  rules += " ;\n";
  int m = std::max(2, n / 50);
  for (int u = 0; u < m; ++u) rules += "U" + std::to_string(u) + " -> 'u' U" + std::to_string((u + 1) % m) + " | 'v' ;\n";
  return "mox G:\nparser\n" + rules + "end G.\n";
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class SplitInvariant : public ::testing::TestWithParam<int> {};

TEST_P(SplitInvariant, EveryFunctionStandsOnceInTheSegmentedProgram) {
  int n = GetParam();
  TempFolder folder;
  WriteText(folder / "g.mox", GeneratedGrammar(n));
  Compiled c = CompileFileIn(folder, "g.mox");
  ASSERT_EQ(c.status, 0) << ReadText(folder / "stderr.txt");
  // G, R0..R(n-1), the twins, Wide and the unreachable cycle.
  EXPECT_EQ(mox::v2check::MainFunctions(c.output).size(), static_cast<size_t>(1 + n + n / 10 + 1 + std::max(2, n / 50)));
  std::string segmented = ReadText(folder / "G.v2");
  EXPECT_EQ(Joined(mox::v2check::SplitFaults(c.output, segmented)), "");
  EXPECT_EQ(mox::v2check::Describe(mox::v2check::Check(c.output)), "");
  if (n >= 5000) {
    EXPECT_NE(segmented.find("\r\npackage Segm2;"), std::string::npos) << "more than one segment";
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, SplitInvariant, ::testing::Values(500, 5000),
                         [](const ::testing::TestParamInfo<int>& row) { return "Of" + std::to_string(row.param); });

}  // namespace
