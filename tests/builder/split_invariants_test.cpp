// Invariants of the placement on generated programs of 2,000 procedures
// with random call graphs and sizes: every procedure gets exactly one
// package, the placed ones stand below SoFar in placement order, and every
// record's ProcNo is its position.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "split_fixture.h"

namespace mox {
namespace {

using testing::SyntheticProc;
using testing::SyntheticProgram;

constexpr int32_t kProcs = 2000;

struct Graph {
  uint32_t seed;
  int32_t max_callees;
  int32_t max_size;
};

SyntheticProgram RandomProgram(const Graph& g) {
  std::mt19937 random(g.seed);
  SyntheticProgram prog;
  for (int32_t i = 0; i < kProcs; ++i) {
    SyntheticProc p{"P" + std::to_string(i), 60 + static_cast<int32_t>(random() % g.max_size), {}};
    int32_t callees = static_cast<int32_t>(random() % (g.max_callees + 1));
    for (int32_t k = 0; k < callees; ++k) p.callees.push_back("P" + std::to_string(random() % kProcs));
    prog.procs.push_back(p);
  }
  return prog;
}

// Graphs from a chain-like one to dense ones, with small and large procedures.
std::vector<Graph> Graphs() {
  std::vector<Graph> graphs = {{1, 12, 600}, {2, 2, 40000}};
  for (uint32_t seed = 3; seed <= 18; ++seed) {
    graphs.push_back({seed, static_cast<int32_t>(1 + seed % 6), static_cast<int32_t>(1000 + 1000 * (seed % 20))});
  }
  return graphs;
}

class Invariants : public testing::SplitTest, public ::testing::WithParamInterface<Graph> {};

TEST_P(Invariants, HoldOnARandomCallGraph) {
  int32_t packages = Split(RandomProgram(GetParam()));
  ASSERT_GE(packages, 1);
  ASSERT_EQ(nProcs, kProcs);
  EXPECT_EQ(packages, PkgN);
  EXPECT_EQ(TotSz, 0);
  std::set<int32_t> records;
  int32_t last_mark = 1;
  for (int32_t p = 1; p <= nProcs; ++p) {
    TablePos at{p};
    records.insert(RecordAt(at).value);
    EXPECT_EQ(GetProcData(at, kProcNo), p);
    int32_t mark = GetProcData(at, kPkgMark);
    ASSERT_GE(mark, 1) << "position " << p;
    ASSERT_LE(mark, PkgN) << "position " << p;
    // Packages are numbered as they close, so the placement order shows
    // as marks that never fall; the unplaced rest is the last package.
    EXPECT_GE(mark, last_mark) << "position " << p;
    last_mark = mark;
    if (p >= SoFar) {
      EXPECT_EQ(mark, PkgN) << "position " << p;
    }
  }
  EXPECT_EQ(records.size(), static_cast<size_t>(kProcs));
  EXPECT_EQ(records.count(0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Graphs, Invariants, ::testing::ValuesIn(Graphs()),
                         [](const ::testing::TestParamInfo<Graph>& param) {
                           return "seed" + std::to_string(param.param.seed);
                         });

class WalkDepth : public testing::SplitTest {};

TEST_F(WalkDepth, DenseGraphsReachNestedLevelsOfTheWalk) {
  for (const Graph& g : {Graph{4, 5, 5000}, Graph{8, 3, 9000}}) {
    SCOPED_TRACE(g.seed);
    testing::ClearDebugChannel();
    Split(RandomProgram(g));
    EXPECT_FALSE(LinesStarting("% PathChek -9 ").empty());
    EXPECT_FALSE(LinesStarting("-- cycle ").empty());
  }
}

}  // namespace
}  // namespace mox
