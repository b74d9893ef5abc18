// Where SplitPkgs puts procedures: leaves and twigs, components found by
// the walk, the last package, and when a package closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/packages.h"
#include "split_fixture.h"

namespace mox {
namespace {

using testing::SyntheticProc;
using testing::SyntheticProgram;

struct Placement {
  const char* what;
  std::vector<SyntheticProc> procs;
  int32_t main_size;
  const char* packages;               // the packages' procedures in position order
  std::vector<std::string> labels;    // the AddToPk labels in order (verbose)
};

class Placements : public testing::SplitTest {};

// A procedure whose callees are all placed is taken by the sweeps, in callee order during the
// first one. Procedures in a cycle wait for each other, so they need the walk, which is skipped
// once the rest is small: 600000 - 100 = 599900 in the last case.
TEST_F(Placements, FollowTheCallTree) {
  const Placement cases[] = {
      {"a chain in callee order: one sweep",
       {{"C", 100, {}}, {"B", 100, {"C"}}, {"A", 100, {"B"}}},
       2000,
       "{C B A}",
       {" -- leaves", " -- leaves", " -- leaves", " -- main"}},
      {"a chain in caller order: later sweeps",
       {{"A", 100, {"B"}}, {"B", 100, {"C"}}, {"C", 100, {}}},
       2000,
       "{C B A}",
       {" -- leaves", " -- twigs", " -- twigs", " -- main"}},
      {"a pair calling each other, called from the last",
       {{"L", 100, {}}, {"P", 200, {"Q", "L"}}, {"Q", 300, {"P"}}, {"M", 100, {"P", "Q"}}},
       800000,
       "{L P Q} {M}",  // the rest is over 700000: a package of its own
       {" -- leaves", " -- PathChek scc", " -- scc moved", " -- main"}},
      {"a procedure calling itself",
       {{"S", 100, {"S"}}, {"M", 100, {"S"}}},
       800000,
       "{S} {M}",
       {" -- PathChek scc", " -- scc moved", " -- main"}},
      {"the worked case",
       {{"B", 300000, {}}, {"C", 300000, {"A"}}, {"A", 300000, {"C", "B"}}, {"M", 300000, {"A", "B"}}},
       1300000,
       "{B} {C A} {M}",
       {" -- leaves", " -- PathChek scc", " -- scc moved", " -- main"}},
      {"below 700000 after the leaves: no walk",
       {{"L", 100, {}}, {"P", 100, {"Q"}}, {"Q", 100, {"P"}}, {"M", 100, {"P"}}},
       600000,
       "{L P Q M}",
       {" -- leaves", " -- main"}},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ClearDebugChannel();
    // The expected labels include additions that open no package, so the log is made verbose
    // before the split.
    SplitVerbose = 1;
    int32_t packages = Split({.procs = c.procs, .main_size = c.main_size});
    EXPECT_EQ(Packages(packages), c.packages);
    std::vector<std::string> labels;
    for (const std::string& line : LinesStarting("% AddToPk ")) {
      // The label runs from the first " -- " to the end of the line, which drops the sizes and the
      // procedure's name. A line without a label would make substr throw.
      labels.push_back(line.substr(line.find(" -- ")));
    }
    EXPECT_EQ(labels, c.labels);
  }
}

TEST_F(Placements, TheWorkedCaseFindsTheCycleAsOneUnit) {
  int32_t packages = Split({.procs = {{"B", 300000, {}},
                                      {"C", 300000, {"A"}},
                                      {"A", 300000, {"C", "B"}},
                                      {"M", 300000, {"A", "B"}}},
                            .main_size = 1300000});
  ASSERT_EQ(packages, 3);
  // B has filled 300000 and the cycle of C and A adds 600000 as one unit. The sum of 900000 is
  // over the budget, so "true" reports a new package, while "=1" is still the number before it.
  EXPECT_EQ(LinesStarting("% AddToPk =1 300000+600000 true -- PathChek scc").size(), 1u) << Log();
  // The last unit is what remains of the main part: 1300000 - 300000 - 600000 = 400000, which is M
  // and the text outside the procedures.
  EXPECT_EQ(LinesStarting("% AddToPk =2 600000+400000 true -- main").size(), 1u) << Log();
  // TotSz falls by each unit's size, so zero at the end means the whole main part was given to
  // packages. PkSz keeps the size of the last one.
  EXPECT_EQ(TotSz, 0);
  EXPECT_EQ(PkSz, 400000);
}

// M is the root and calls A, which calls M back, so the cycle cannot be split off from the root.
// Both fall to the last package with the rest of the main part, 799900.
TEST_F(Placements, ACycleThroughTheRootEndsTheWalk) {
  int32_t packages = Split({.procs = {{"L", 100, {}}, {"A", 200, {"M"}}, {"M", 300, {"A"}}}, .main_size = 800000});
  EXPECT_EQ(PathMark, kWalkStartMark);
  EXPECT_EQ(packages, 2);
  EXPECT_EQ(Packages(packages), "{L} {A M}");
  // The walk's one turn: A joined the root's class, nothing was placed by it.
  EXPECT_EQ(LinesStarting("% PathChek ").size(), 1u);
  // SoFar is the first position not yet placed: only L, at position 1, was placed before the walk.
  EXPECT_EQ(LinesStarting("* PathChek -5 SoFar = 2 true").size(), 1u) << Log();
}

// L1 and L2 fill the budget exactly, so L3 opens package 2 and its size counts there, yet its own
// mark stays 1. The remaining 100000 joins that 300000 without passing the budget, so M gets
// package 2 and there is no third.
TEST_F(Placements, ALeafThatOpensAPackageStaysInThePreviousOne) {
  int32_t packages = Split({.procs = {{"L1", 300000, {}},
                                      {"L2", 300000, {}},
                                      {"L3", 300000, {}},
                                      {"M", 100, {"L1", "L2", "L3"}}},
                            .main_size = 1000000});
  EXPECT_EQ(PackageOf("L3"), 1);
  EXPECT_EQ(packages, 2);
  EXPECT_EQ(Packages(packages), "{L1 L2 L3} {M}");
  EXPECT_EQ(LinesStarting("% AddToPk =1 600000+300000 true _3 #3: L3 -- leaves").size(), 1u) << Log();
}

struct Unit {
  int32_t pk_sz;
  int32_t size;
  int32_t pkg_after;
  int32_t pk_sz_after;
  bool too_big;
};

// A unit opens a package when the sum passes 600000 and the current package is not small, or when
// the unit alone is over 700000. So 50000 + 700000 stays together, while 60000 + 600000 is parted.
TEST_F(Placements, APackageClosesOnlyWhenFullOrForAHugeUnit) {
  const Unit cases[] = {
      {50000, 700000, 1, 750000, false},   // a small package takes a big unit
      {60000, 600000, 2, 600000, false},   // a full one does not
      {60000, 540000, 1, 600000, false},   // exactly the budget still fits
      {0, 700001, 2, 700001, false},       // a huge unit opens one even when empty
      {50000, 760000, 2, 760000, false},
      {60000, 810000, 2, 810000, true},    // over 800000: probably too big
      {700000, 0, 2, 0, false},            // size 0 closes an over-budget package
  };
  for (const Unit& c : cases) {
    SCOPED_TRACE(std::to_string(c.pk_sz) + "+" + std::to_string(c.size));
    testing::ClearDebugChannel();
    ErrorCount = 0;
    PkgN = 1;
    PkSz = c.pk_sz;
    // AddToPkg is called without a split, so the globals it works on are set by hand. The total is
    // well above every unit's size, so it stays positive after the subtraction.
    TotSz = 2000000;
    AddToPkg(c.size, " -- unit", TablePos{0});
    EXPECT_EQ(PkgN, c.pkg_after);
    EXPECT_EQ(PkSz, c.pk_sz_after);
    // The total falls by the unit's size whether or not a package was opened.
    EXPECT_EQ(TotSz, 2000000 - c.size);
    EXPECT_EQ(ErrorCount, c.too_big ? 1 : 0);
    // Being too big is only reported: the unit of 810000 is still placed, in package 2, and counts
    // as one error.
    EXPECT_EQ(LinesStarting("*** Segment2 probably too big: 810000").size(), c.too_big ? 1u : 0u) << Log();
  }
}

}  // namespace
}  // namespace mox
