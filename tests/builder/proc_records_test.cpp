// The procedure table: its records, the reader's rule for positions and
// record indexes, moves, and the errors of the two passes.
#include <gtest/gtest.h>

#include <string>

#include "split_fixture.h"

namespace mox {
namespace {

using testing::SyntheticProc;
using testing::BuildProgram;
using testing::SyntheticProgram;

class Records : public testing::SplitTest {};

TEST_F(Records, AreAllocatedDownwardFromTheTop) {
  std::string text = BuildProgram({.procs = {{"A", 150, {"B", "C"}}, {"B", 120, {"C"}}, {"C", 130, {}}}});
  ASSERT_EQ(SplitText(text), 1);
  // nItems = 4 (three commas plus one), so top = 4 + 2 + 8 * 3.
  ASSERT_EQ(ProcTable->Size(), 30 + 2);
  // Line 3 (C, one item) is built first, just below the top.
  TableRec c{30 - 7}, b{c.value - 8}, a{b.value - 9};
  const struct {
    TableRec r;
    const char* name;
    int32_t len, size, proto;
  } cases[] = {{a, "A", 9, 150, 1}, {b, "B", 8, 120, 2}, {c, "C", 7, 130, 3}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(GetProcData(k.r, kRecLen), k.len);
    EXPECT_EQ(GetProcData(k.r, kTextSize), k.size);
    EXPECT_EQ(GetProcData(k.r, kTextOffset),
              static_cast<int32_t>(text.find(std::string("\nboolean ") + k.name + "_err(")));
    EXPECT_EQ(GetProcData(k.r, kProtoNo), k.proto);
    EXPECT_EQ(GetProcData(k.r, k.len - 1), 0) << "the spare word";
  }
  // Callees in line order: field 6 the first, linked to the records.
  EXPECT_EQ(GetProcData(a, 6), b.value);
  EXPECT_EQ(GetProcData(a, 7), c.value);
  EXPECT_EQ(GetProcData(b, 6), c.value);
}

TEST_F(Records, ThePlainNumberRuleAndTheTypedReaders) {
  ASSERT_EQ(Split({.procs = {{"A", 150, {"B"}}, {"B", 120, {}}}}), 1);
  TableRec at1 = RecordAt(TablePos{1});
  ASSERT_GT(at1.value, nProcs);
  EXPECT_EQ(GetProcData(1, kTextSize), GetProcData(at1, kTextSize));          // 1..nProcs: a position
  EXPECT_EQ(GetProcData(at1.value, kTextSize), GetProcData(TablePos{1}, kTextSize));  // above: a record index
  EXPECT_EQ(GetProcData(1, -1), at1.value);
  EXPECT_EQ(GetProcData(0, kTextSize), 0);
  EXPECT_EQ(GetProcData(-3, -1), 0);
  EXPECT_EQ(GetProcData(TablePos{nProcs + 1}, kTextSize), 0) << "a position is never a record index";
  EXPECT_EQ(GetProcData(TableRec{ProcTable->Size() + 5}, 0), 0) << "outside the table";
  SetProcData(TableRec{ProcTable->Size() + 5}, 0, 7);                    // nothing happens
  SetProcData(TablePos{nProcs + 1}, -1, 7);
  EXPECT_EQ(ProcTable->Data()[nProcs + 1], 0);
}

TEST_F(Records, MovesKeepEveryProcNoAtItsPosition) {
  ASSERT_EQ(Split({.procs = {{"A", 100, {}}, {"B", 100, {}}, {"C", 100, {}}, {"D", 100, {}}}}), 1);
  auto names = [] {
    std::string s;
    for (int32_t p = 1; p <= nProcs; ++p) s += NameAt(p);
    return s;
  };
  auto check = [] {
    for (int32_t p = 1; p <= nProcs; ++p) EXPECT_EQ(GetProcData(TablePos{p}, kProcNo), p);
  };
  ASSERT_EQ(names(), "ABCD");
  const struct {
    int32_t from, to;
    const char* after;
  } moves[] = {{1, 3, "BCAD"}, {4, 1, "DBCA"}, {2, 2, "DBCA"}, {0, 2, "DBCA"}, {2, 5, "DBCA"}, {3, 4, "DBAC"}};
  for (const auto& m : moves) {
    MoveProc(0, TablePos{m.from}, TablePos{m.to});
    EXPECT_EQ(names(), m.after) << m.from << " -> " << m.to;
    check();
  }
}

TEST_F(Records, LongProceduresAreReportedAndTheSplitGoesOn) {
  const struct {
    int32_t size;
    const char* line;
    int32_t errors;
  } cases[] = {
      {42001, "*** 1: A is too long: 42001", 1},
      {42000, "*** 1: A may be too long: 42000", 0},
      {36001, "*** 1: A may be too long: 36001", 0},
      {36000, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    testing::ClearDebugChannel();
    ErrorCount = 0;
    EXPECT_EQ(Split({.procs = {{"A", c.size, {}}, {"M", 100, {"A"}}}}), 1);
    EXPECT_EQ(ErrorCount, c.errors);
    EXPECT_EQ(LinesStarting("*** ").size(), std::string(c.line).empty() ? 0u : 1u) << Log();
    if (*c.line != 0) {
      EXPECT_EQ(LinesStarting(c.line).size(), 1u) << Log();
    }
    EXPECT_EQ(PackageOf("A"), 1);
  }
}

TEST_F(Records, MissingPrototypesAreCountedAndLeaveNoLink) {
  std::string text = BuildProgram({.procs = {{"A", 100, {"B", "Q"}}, {"B", 100, {}}, {"C", 100, {"B"}}}});
  // C's prototype line names another nonterminal.
  text.replace(text.find("boolean ntC("), 12, "boolean ntZ(");
  ASSERT_EQ(SplitText(text), -1) << "C would be lost";
  EXPECT_EQ(LinesStarting("*** Missing prototype for Q").size(), 1u) << Log();
  EXPECT_EQ(LinesStarting("*** No prototype for ntC").size(), 1u) << Log();
  EXPECT_EQ(LinesStarting("*** Not placed: C").size(), 1u) << Log();
  EXPECT_EQ(ErrorCount, 3);
  // C has no number, so no position: the table holds A and B.
  EXPECT_EQ(nProcs, 2);
  ASSERT_EQ(NameAt(1), "B");
  ASSERT_EQ(NameAt(2), "A");
  TableRec a = RecordAt(TablePos{2});
  EXPECT_EQ(GetProcData(a, 6), RecordAt(TablePos{1}).value);
  EXPECT_EQ(GetProcData(a, 7), 0);
}

TEST_F(Records, CalleesLinkToTheirOwnRecordsWhenALineIsDropped) {
  // B's end marker is missing, so its position leaves the table in the
  // second pass and the positions above it move; A still links to D. B's
  // text would be lost, so the split fails naming it.
  std::string text = BuildProgram({.procs = {{"A", 100, {"D"}}, {"B", 100, {}}, {"C", 100, {}}, {"D", 100, {}}}});
  text.replace(text.find("}~ntB\n"), 6, "}~xxB\n");
  ASSERT_EQ(SplitText(text), -1);
  EXPECT_EQ(LinesStarting("*** Not placed: B").size(), 1u) << Log();
  ASSERT_EQ(nProcs, 3);
  TableRec a{0}, d{0};
  for (int32_t p = 1; p <= nProcs; ++p) {
    if (NameAt(p) == "A") a = RecordAt(TablePos{p});
    if (NameAt(p) == "D") d = RecordAt(TablePos{p});
  }
  ASSERT_NE(a.value, 0);
  ASSERT_NE(d.value, 0);
  EXPECT_EQ(GetProcData(a, 6), d.value);
  // D is a leaf and A its twig: A is placed after D.
  EXPECT_LT(GetProcData(d, kProcNo), GetProcData(a, kProcNo));
}

// A second text of one name in the main part cannot be placed: the split
// fails naming it rather than drop it.
TEST_F(Records, ANameDefinedTwiceFailsTheSplit) {
  std::string text = BuildProgram({.procs = {{"A", 100, {"B"}}, {"B", 100, {}}}});
  size_t end = text.find("}~ntB\n") + 6;
  text.insert(end, "\nboolean B_err() {\nxx\n}~ntB\n");
  ASSERT_EQ(SplitText(text), -1);
  EXPECT_EQ(LinesStarting("*** Defined twice: B").size(), 1u) << Log();
}

// A text of the name before the main part is found first; the main part's
// own would be lost, so the split fails naming it.
TEST_F(Records, ATextBeforeTheMainPartFailsTheSplit) {
  std::string text = BuildProgram({.procs = {{"A", 100, {"B"}}, {"B", 100, {}}}});
  text.insert(text.find("\npackage ScannXXX;"), "\nboolean B_err() {\n}~ntB\n");
  ASSERT_EQ(SplitText(text), -1);
  EXPECT_EQ(LinesStarting("*** Outside the main part: B").size(), 1u) << Log();
}

// The markers are matched exactly: names that differ only in letter case
// are two procedures, and a marker in another case marks nothing.
TEST_F(Records, MarkersMatchInTheirOwnCaseOnly) {
  std::string text = BuildProgram({.procs = {{"G", 100, {"abc", "Abc"}}, {"Abc", 130, {}}, {"abc", 170, {}}}});
  ASSERT_EQ(SplitText(text), 1) << Log();
  EXPECT_EQ(ErrorCount, 0) << Log();
  ASSERT_EQ(nProcs, 3);
  for (const char* name : {"Abc", "abc"}) {
    SCOPED_TRACE(name);
    int32_t p = 1;
    while (p < nProcs && NameAt(p) != name) ++p;
    ASSERT_EQ(NameAt(p), name);
    EXPECT_EQ(GetProcData(TablePos{p}, kTextOffset),
              static_cast<int32_t>(text.find(std::string("\nboolean ") + name + "_err(")));
    EXPECT_EQ(GetProcData(TablePos{p}, kTextSize), name[0] == 'A' ? 130 : 170);
  }
  text = BuildProgram({.procs = {{"A", 100, {"B"}}, {"B", 100, {}}}});
  text.replace(text.find("}~ntB\n"), 6, "}~NTB\n");
  ASSERT_EQ(SplitText(text), -1);
  EXPECT_EQ(LinesStarting("*** Not placed: B").size(), 1u) << Log();
}

}  // namespace
}  // namespace mox
