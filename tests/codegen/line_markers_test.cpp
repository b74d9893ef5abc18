// Source-line markers, the grammar's texts as comments and the saves of a
// token's attribute variables: what each writes, what it leaves in the
// layout cells and in the trace level.
#include <string>
#include <vector>

#include "compiler/codegen/text/line_markers.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/global_values.h"
#include "tests/codegen/names_fixture.h"

namespace mox::testing {
namespace {

using codegen::ntCommentary;
using codegen::ntErrComment;
using codegen::ntNewLinoLn;
using codegen::ntpreserveScanVars;

using LineMarkers = NamesTest;

constexpr int32_t kNoDebugLine = -1;

// Lines in the trees and in cell 1 are one lower than the number written: sl[41] gives "MOXline =
// 42" and leaves 41 in cell 1.
struct MarkerRow {
  const char* what;
  int32_t debug_line;  // the header's, or kNoDebugLine
  int32_t last;        // cell 1 before
  int32_t column;      // cell 2 before
  std::vector<int32_t> lines;  // the statements' line values, in order
  const char* written;
  int32_t debugging;  // the trace level after (it starts at 1)
  int32_t last_after;
};

TEST_F(LineMarkers, AMarkerOpensTheLineOfAStatementFromAnotherSourceLine) {
  const MarkerRow rows[] = {
      {"inside the debug window", 40, 5, 10, {41}, "\n   MOXline = 42;  ", 2, 41},
      {"outside it", 50, 5, 10, {41}, "\n   MOXline = 42;  ", 0, 41},
      {"no debug line, line 0", kNoDebugLine, 5, 10, {0}, "\n   MOXline = 1;  ", 2, 0},
      {"no debug line, line 1", kNoDebugLine, 5, 10, {1}, "\n   MOXline = 2;  ", 2, 1},
      {"no debug line, line 2", kNoDebugLine, 5, 10, {2}, "\n   ", 1, 5},
      {"debug line 0", 0, 5, 10, {7}, "\n   ", 1, 5},
      {"two statements on one line", 40, 5, 10, {41, 41}, "\n   MOXline = 42;  \n   ", 2, 41},
      {"the line marked last", 40, 41, 10, {41}, "\n   ", 1, 41},
      {"due at column 0", 40, 5, 0, {39}, "MOXline = 40;  ", 2, 39},
      {"markers off", 40, -1, 10, {41}, "\n   ", 1, -1},
  };
  for (const MarkerRow& row : rows) {
    int32_t level = -1;
    LayoutCells cells{};
    KitRun run = Run([&] {
      if (row.debug_line != kNoDebugLine) fnnewglobaltree(ReadTree("sl[" + std::to_string(row.debug_line) + "]"));
      // The column decides whether a line end comes first: from 10 the text starts with a break
      // and three blanks, from 0 the marker follows directly.
      SetLayout({0, row.last, row.column, 0, 0, 0});
      Debugging = 1;
      bool ok = true;
      for (int32_t line : row.lines) ok = ok && ntNewLinoLn(2, ReadTree("sl[" + std::to_string(line) + "]"));
      level = Debugging;
      Debugging = 0;
      // The cells are copied while still inside the Run, after the last statement.
      cells = Layout();
      return ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(run.output, row.written) << row.what;
    EXPECT_EQ(level, row.debugging) << row.what;
    EXPECT_EQ(cells[1], row.last_after) << row.what;
    // Looks at the end of the text, not for a marker anywhere. With two statements on one line the
    // second begins a fresh line after the marker, so the column is 0 again although a marker was
    // written.
    bool marked_last = std::string(row.written).ends_with(";  ");
    EXPECT_EQ(cells[2], marked_last ? 16 : 0) << row.what << ": a marker counts as column 16";
    EXPECT_EQ(cells[5], 1) << row.what;
  }
}

// Both a null tree and the leaf 0 count as having no line. The break still comes, with indent 1
// giving two blanks.
TEST_F(LineMarkers, WithoutALineTheStatementOnlyBeginsItsLine) {
  std::vector<Written> rows = WriteEach({[](Written&) { return ntNewLinoLn(1, nullptr); },
                                         [](Written&) { return ntNewLinoLn(1, ReadTree("0")); }});
  for (const Written& row : rows) {
    EXPECT_TRUE(row.ok);
    EXPECT_EQ(row.text, "\n  ");
    EXPECT_EQ(row.cells[1], 0) << "no marker and no line marked";
  }
}

TEST_F(LineMarkers, AnyOtherSubjectIsAnInternalFailure) {
  KitRun run = Run([] {
    SetLayout({0, 0, 10, 0, 0, 0});
    // The line number is there, but wrapped in an st node. The writer does not search for it and
    // ends the compile, so nothing is returned to compare.
    return ntNewLinoLn(0, ReadTree("st(sl[3])"));
  });
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "OopsFail !14");
}

TEST_F(LineMarkers, ACommentHoldsTheTextAndNeverEndsEarly) {
  struct Row {
    const char* text;
    const char* written;
    int32_t added;
  };
  const Row rows[] = {
      {"abc", " /* \"abc\" */", 10},
      {"a/*b*/c", " /* \"a/*b*\\/c\" */", 14},
      {"*/*/", " /* \"*\\/*\\/\" */", 11},
      {"a*b/c", " /* \"a*b/c\" */", 12},
  };
  std::vector<RowCall> calls;
  for (const Row& row : rows) {
    // The capture refers to the element of `rows`, not to the loop's own variable, so it is still
    // valid when WriteEach makes the call later.
    calls.push_back([&row](Written&) { return ntCommentary(StringId(row.text, 1)); });
  }
  std::vector<Written> written = WriteEach(calls);
  for (size_t i = 0; i < written.size(); ++i) {
    EXPECT_TRUE(written[i].ok) << rows[i].text;
    EXPECT_EQ(written[i].text, rows[i].written);
    EXPECT_EQ(written[i].cells[2], kMidLine[2] + rows[i].added) << rows[i].text;
    EXPECT_EQ(written[i].cells[5], kMidLine[5]) << "the blank flag stays";
  }
}

// The refusal comes before the comment is opened, so no half comment is left in the output and the
// cells are untouched.
TEST_F(LineMarkers, ACommentOfNoTextFailsQuietly) {
  std::vector<Written> rows =
      WriteEach({[](Written&) { return ntCommentary(27); }, [](Written&) { return ntCommentary(0); },
                 [](Written&) { return ntCommentary(StringId("", 1)); }});
  for (const Written& row : rows) {
    EXPECT_FALSE(row.ok);
    EXPECT_EQ(row.text, "");
    EXPECT_EQ(row.cells, kMidLine);
  }
}

// The limit lies between 4 and 5 characters. Texts below it, and nodes the walk does not enter,
// are skipped without failing: the call still answers true.
TEST_F(LineMarkers, AnErrorClauseShowsItsLongerTextsDepthFirst) {
  struct Row {
    const char* what;
    std::string clause;
    const char* written;
  };
  const Row rows[] = {
      {"4 characters", "ot['abcd']", ""},
      {"5 characters", "ot['abcde']", " /* \"abcde\" */"},
      {"child 1 first", "ac(st(ot['first text']), do(ot['second'], nc(ot['third'])))",
       " /* \"first text\" */ /* \"second\" */ /* \"third\" */"},
      {"only child 1 of pl", "pl(ot['kept text'], ot['not this'])", " /* \"kept text\" */"},
      {"other nodes and no tree", "ca(vr(ot['hidden text']), -)", ""},
  };
  std::vector<RowCall> calls;
  for (const Row& row : rows) {
    calls.push_back([&row](Written&) { return ntErrComment(ReadTree(row.clause)); });
  }
  std::vector<Written> written = WriteEach(calls);
  for (size_t i = 0; i < written.size(); ++i) {
    EXPECT_TRUE(written[i].ok) << rows[i].what;
    EXPECT_EQ(written[i].text, rows[i].written) << rows[i].what;
  }
}

// Child 1 of an `at` node is the next attribute and child 2 the token whose number goes into both
// names. The node's own copy is written before the chain is followed, so a chain that breaks off
// later has already put out " sa7x=sv7x;", while a missing token fails before any text.
TEST_F(LineMarkers, TheScannerSideCopiesOfATokensAttributes) {
  std::vector<Written> rows = WriteEach({
      [](Written&) { return ntpreserveScanVars(ReadTree("at[\"x\"](at[\"y\"](-, tk[7]), tk[7])")); },
      [](Written&) { return ntpreserveScanVars(nullptr); },
      [](Written&) { return ntpreserveScanVars(ReadTree("at[\"x\"](vr[\"y\"], tk[7])")); },
      [](Written&) { return ntpreserveScanVars(ReadTree("at[\"x\"](-, -)")); },
  });
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0].ok);
  EXPECT_EQ(rows[0].text, " sa7x=sv7x; sa7y=sv7y;");
  EXPECT_EQ(rows[0].cells[2], kMidLine[2] + 2) << "only the semicolons count";
  EXPECT_TRUE(rows[1].ok);
  EXPECT_EQ(rows[1].text, "");
  EXPECT_FALSE(rows[2].ok) << "a chain that goes on with another node";
  EXPECT_EQ(rows[2].text, " sa7x=sv7x;");
  EXPECT_FALSE(rows[3].ok) << "an attribute without its token";
  EXPECT_EQ(rows[3].text, "");
}

}  // namespace
}  // namespace mox::testing
