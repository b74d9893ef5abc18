// The writers that keep the layout of the generated text: what each writes
// and the layout cells before and after, folding at 77, the trace muted
// around blanks, and a missing image.
#include <algorithm>
#include <functional>

#include "compiler/codegen/text/layout_writers.h"
#include "compiler/kit/frame.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/output_channel.h"
#include "tests/codegen/codegen_fixture.h"

namespace mox::testing {
namespace {

using codegen::ntLineAddLen;
using codegen::ntLineFold;
using codegen::ntMaybeSpace;
using codegen::ntNewLine;
using codegen::ntOutSemi;
using codegen::ntTestOK;

using LayoutWriters = CodegenTest;

// One writer call from a known layout and what it must leave behind. The row's `before` sets all
// six cells, so rows do not depend on each other's order. A last line of -1 in cell 1 switches the
// line markers off, cell 4 is the indent that a fold builds on, and 1 in cell 5 means that no
// further blank is needed.
struct WriterRow {
  const char* what;
  LayoutCells before;  // cells 0 to 5: count, last line, column, ok test, indent, blank done
  // Held back in a lambda because the writer must run inside the Run, after SetLayout has filled
  // the cells it reads.
  std::function<bool()> call;
  const char* text;    // written to the output
  LayoutCells after;
};

// The column comes back through the box and is also kept in cell 2. This checks the box, and the
// row's `after` checks the cell, so the two cannot drift apart unnoticed.
bool AddLenGives(int32_t n, int32_t column) {
  LocalInt box;
  return ntLineAddLen(n, &box) && box.value == column;
}

// LineFold(10, true, -1, 1, 0) at column 40: 40 + 1 for the comma + 10 = 51 stays within 77, so ",
// " is written and the column becomes 40 + 1 + 1 + 10 = 52. At column 70 the sum is 81: the line
// breaks after the comma and the column restarts at 10. The last argument is what the item's own
// writers will count. It is taken off when the line does not break, as in 10 + 1 + 40 - 16 = 35,
// but not after a fold.
TEST_F(LayoutWriters, EachWriterWritesItsTextAndKeepsTheCells) {
  // NewLine(indent, column) stores its arguments in cells 4 and 2 even when it writes nothing, and
  // sets cell 5 to 1 for a new column of 0 and to 0 for another. A break puts out indent + 1
  // blanks, so LineFold with indent 2 and delta 1 gives 2 + 1 + 1 = 4, while a negative indent
  // gives one blank.
  const WriterRow rows[] = {
      {"comma and blank, the item counted here", {0, 0, 40, 0, 2, 0},
       [] { return ntLineFold(10, true, -1, 1, 0); }, ", ", {0, 0, 52, 0, 2, 0}},
      {"the comma stays on the old line; cell 4 + delta indents the new one only", {0, 0, 70, 0, 2, 0},
       [] { return ntLineFold(10, true, -1, 1, 0); }, ",\n    ", {0, 0, 10, 0, 2, 0}},
      {"after a parenthesis an item that counts itself", {0, 0, 30, 0, 2, 1},
       [] { return ntLineFold(12, false, -1, 1, 12); }, "", {0, 0, 30, 0, 2, 1}},
      {"the same item folded: the column is the item's length", {0, 0, 70, 0, 2, 1},
       [] { return ntLineFold(12, false, -1, 1, 12); }, "\n    ", {0, 0, 12, 0, 2, 0}},
      {"a negative length reserves room and counts 1", {0, 0, 60, 0, 2, 0},
       [] { return ntLineFold(-9, true, -1, 3, 0); }, ", ", {0, 0, 63, 0, 2, 1}},
      {"a negative length never clears cell 5", {0, 0, 60, 0, 2, 1},
       [] { return ntLineFold(-9, false, -1, 3, 0); }, "", {0, 0, 61, 0, 2, 1}},
      {"a negative length folds past its reserved limit", {0, 0, 68, 0, 2, 0},
       [] { return ntLineFold(-9, true, -1, 3, 0); }, ",\n      ", {0, 0, 1, 0, 2, 0}},
      {"77 does not fold", {0, 0, 67, 0, 0, 0},
       [] { return ntLineFold(10, false, -1, 0, 0); }, " ", {0, 0, 78, 0, 0, 0}},
      {"78 folds", {0, 0, 68, 0, 0, 0},
       [] { return ntLineFold(10, false, -1, 0, 0); }, "\n ", {0, 0, 10, 0, 0, 0}},
      {"the comma counts towards 77", {0, 0, 66, 0, 0, 0},
       [] { return ntLineFold(10, true, -1, 0, 0); }, ", ", {0, 0, 78, 0, 0, 0}},
      {"the comma counts towards 78", {0, 0, 67, 0, 0, 0},
       [] { return ntLineFold(10, true, -1, 0, 0); }, ",\n ", {0, 0, 10, 0, 0, 0}},
      {"an indent given becomes cell 4 after the fold", {0, 0, 75, 0, 5, 0},
       [] { return ntLineFold(9, false, 2, 0, 0); }, "\n   ", {0, 0, 9, 0, 2, 0}},
      {"an item partly counted by its writers", {0, 0, 10, 0, 0, 0},
       [] { return ntLineFold(40, false, 0, 0, 16); }, " ", {0, 0, 35, 0, 0, 0}},
      {"without markers: comma, blank, never a fold", {0, -1, 75, 0, 2, 0},
       [] { return ntLineFold(30, true, -1, 0, 0); }, ", ", {0, -1, 76, 0, 2, 1}},
      {"without markers the comma is not counted and cell 4 stays", {0, -1, 75, 0, 7, 1},
       [] { return ntLineFold(30, true, 3, 1, 0); }, ", ", {0, -1, 76, 0, 7, 1}},
      {"without markers and a blank done: nothing", {0, -1, 90, 0, 7, 1},
       [] { return ntLineFold(30, false, 3, 1, 0); }, "", {0, -1, 90, 0, 7, 1}},

      {"a line just begun: nothing", {0, 0, 0, 0, 4, 1}, [] { return ntNewLine(0, 0); }, "", {0, 0, 0, 0, 0, 1}},
      {"twice: one line end and one blank", {0, 0, 5, 0, 0, 0},
       [] { return ntNewLine(0, 0) && ntNewLine(0, 0); }, "\n ", {0, 0, 0, 0, 0, 1}},
      {"a negative indent always breaks, with one blank", {0, 0, 0, 0, 2, 0},
       [] { return ntNewLine(-1, 0); }, "\n ", {0, 0, 0, 0, -1, 1}},
      {"a negative indent and a column", {0, 0, 0, 0, 2, 1},
       [] { return ntNewLine(-1, 4); }, "\n ", {0, 0, 4, 0, -1, 0}},
      {"before a marker: a line end and 4 blanks", {0, 0, 5, 0, 0, 1},
       [] { return ntNewLine(3, 16); }, "\n    ", {0, 0, 16, 0, 3, 0}},
      {"before a marker at column 0: nothing, but the cells", {0, 0, 0, 0, 0, 1},
       [] { return ntNewLine(3, 16); }, "", {0, 0, 16, 0, 3, 0}},

      {"a blank once, however often asked", {0, 0, 10, 0, 0, 0},
       [] { return ntMaybeSpace() && ntMaybeSpace(); }, " ", {0, 0, 11, 0, 0, 1}},
      {"no blank after a blank done", {0, 0, 10, 0, 0, 1}, [] { return ntMaybeSpace(); }, "", {0, 0, 10, 0, 0, 1}},
      {"a semicolon needs a blank after it", {0, 0, 10, 0, 0, 0},
       [] { return ntMaybeSpace() && ntOutSemi() && ntMaybeSpace(); }, " ; ", {0, 0, 13, 0, 0, 1}},
      {"the ok-test flag", {3, 0, 0, 0, 0, 0}, [] { return ntTestOK(1); }, "", {3, 0, 0, 1, 0, 0}},
      {"the ok-test flag cleared", {3, 0, 0, 1, 0, 0}, [] { return ntTestOK(0); }, "", {3, 0, 0, 0, 0, 0}},
      {"LineAddLen(0) hands back the column", {0, 0, 33, 0, 0, 0}, [] { return AddLenGives(0, 33); }, "",
       {0, 0, 33, 0, 0, 0}},
      {"LineAddLen moves the column on", {0, 0, 33, 0, 0, 1}, [] { return AddLenGives(7, 40); }, "",
       {0, 0, 40, 0, 0, 1}},
      {"LineAddLen without a box", {0, 0, 33, 0, 0, 1}, [] { return ntLineAddLen(-3, nullptr); }, "",
       {0, 0, 30, 0, 0, 1}},
  };
  for (const WriterRow& row : rows) {
    LayoutCells after{};
    KitRun run = Run([&] {
      // The cells are set and read around the one call, inside the Run, so the comparison sees the
      // effect of that call alone.
      SetLayout(row.before);
      bool ok = row.call();
      after = Layout();
      return ok;
    });
    // After an abort `after` is still all zeros and the output is cut short, so the other checks
    // would only mislead. The assertion ends the whole test, and the rows behind this one are not
    // tried.
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(run.output, row.text) << row.what;
    EXPECT_EQ(after, row.after) << row.what;
    // Depth and stack must be back at zero. A writer that returned early without undoing its entry
    // would show here even when its text and cells are right.
    EXPECT_EQ(run.nt_depth, 0) << row.what;
    EXPECT_EQ(run.mox_stack_top, 0) << row.what;
  }
}

// A writer can fail at its first cell or partway through. An image of n cells holds cells 0 to n -
// 1, so 5 cells lack just cell 5, and 3 cells end before the ok test and the indent. In each case
// the answer must be a plain false.
TEST_F(LayoutWriters, WithoutTheirCellsTheWritersAnswerFalseAndNothingAborts) {
  struct Row {
    const char* what;
    int32_t cells;  // of the image; 0: none
    std::function<bool()> call;
    bool raises;    // the step that fails stores into a missing image, which may turn the trace on
  };
  // NewLine stands here twice with different flags: without an image its store may raise the trace
  // level, while with five cells the level must come back exactly.
  const Row rows[] = {
      {"TestOK", 0, [] { return ntTestOK(1); }, true},
      {"OutSemi", 0, [] { return ntOutSemi(); }, true},
      {"NewLine", 0, [] { return ntNewLine(2, 0); }, true},
      {"MaybeSpace", 0, [] { return ntMaybeSpace(); }, false},
      {"LineFold", 0, [] { return ntLineFold(10, true, -1, 1, 0); }, false},
      {"LineAddLen", 0, [] { return ntLineAddLen(1, nullptr); }, false},
      {"NewLine without cell 5", 5, [] { return ntNewLine(0, 3); }, false},
      {"MaybeSpace without cell 5", 5, [] { return ntMaybeSpace(); }, false},
      {"LineFold without cell 4", 3, [] { return ntLineFold(10, false, -1, 1, 0); }, false},
  };
  for (const Row& row : rows) {
    // The levels lie on both sides of 2, the level an image error may raise the trace to, so that
    // both a raise and a writer that forgets to restore a muted level are noticed.
    for (int32_t level : {0, 1, 3}) {
      int32_t level_after = -1;
      KitRun run = Run([&] {
        fnnewimage(row.cells);
        Debugging = level;
        bool ok = row.call();
        // The level has to be read before the next statement resets it, otherwise each row would
        // report 0.
        level_after = Debugging;
        Debugging = 0;
        return ok;
      });
      ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
      EXPECT_FALSE(run.result) << row.what;
      EXPECT_EQ(run.abort_message, "") << row.what;
      EXPECT_EQ(run.nt_depth, 0) << row.what;
      EXPECT_EQ(run.mox_stack_top, 0) << row.what;
      // The level comes back; an image error may have raised it to 2.
      if (row.raises) {
        // Together the two bounds allow 0 to 2 from level 0, 1 or 2 from level 1, and exactly 3
        // from level 3. A level lower than the starting one means that the muting around blanks
        // was not undone.
        EXPECT_GE(level_after, level) << row.what << " at level " << level;
        EXPECT_LE(level_after, std::max(level, 2)) << row.what << " at level " << level;
      } else {
        EXPECT_EQ(level_after, level) << row.what << " at level " << level;
      }
    }
  }
}

// At trace level 1 the output is echoed between backquotes, but not the
// blanks the writers put out; LineFold shows the column it starts from and
// any comma it writes.
TEST_F(LayoutWriters, TheTraceShowsTheTextButNotTheBlanks) {
  // The calls are chained so that each starts from the cells the one before it left. WriteS does
  // not touch the column cell, which is why the trace still shows 70 after "abc" has gone out.
  KitRun run = Run([] {
    SetLayout({0, 0, 70, 0, 2, 0});
    Debugging = 1;
    WriteS(MakeStr("abc", 0, 0));
    bool ok = ntLineFold(10, true, -1, 1, 0);
    WriteS(MakeStr("def", 0, 0));
    // NewLine(2, 0) leaves column 0, and the -1 then put into cell 1 switches the markers off. The
    // following LineFold therefore goes through MaybeSpace: its comma is not counted and its blank
    // makes the column 1.
    ok = ok && ntMaybeSpace() && ntOutSemi() && ntMaybeSpace() && ntNewLine(2, 0) && fnputat(kLayoutLastLine, -1) &&
         ntLineFold(3, true, -1, 1, 0);
    LocalInt column;
    // Column 1 plus 4 gives the 5 that the last trace line shows.
    ok = ok && ntLineAddLen(4, &column);
    Debugging = 0;
    return ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.output, "abc,\n    def ; \n   , ");
  // The blanks of the output are missing between the backquotes. The " =70" appears for the first
  // LineFold but not for the second, which has no fold to decide without markers.
  EXPECT_EQ(run.debug,
            "`abc`+LineFold 10 true -1 1 0\n"
            " =70`,`+NewLine 3 10\n"
            "-NewLine true\n"
            "-LineFold true\n"
            "`def`+MaybeSpace\n"
            "-MaybeSpace true\n"
            "+OutSemi\n"
            "`;`-OutSemi true\n"
            "+MaybeSpace\n"
            "-MaybeSpace true\n"
            "+NewLine 2 0\n"
            "-NewLine true\n"
            "+LineFold 3 true -1 1 0\n"
            "`,`+MaybeSpace\n"
            "-MaybeSpace true\n"
            "-LineFold true\n"
            "+LineAddLen 4\n"
            "-LineAddLen 5 true\n");
}

// The writers that put blanks out turn the scanner trace off for good; the
// others leave it.
TEST_F(LayoutWriters, WritingBlanksLeavesTheScannerTraceOff) {
  struct Row {
    const char* what;
    int32_t last_line;  // cell 1
    std::function<bool()> call;
    int32_t noisy_after;
  };
  const Row rows[] = {
      {"NewLine", 0, [] { return ntNewLine(0, 0); }, 0},
      {"MaybeSpace", 0, [] { return ntMaybeSpace(); }, 0},
      {"LineFold", 0, [] { return ntLineFold(3, false, -1, 0, 0); }, 0},
      {"LineFold without markers, through MaybeSpace", -1, [] { return ntLineFold(3, false, -1, 0, 0); }, 0},
      {"OutSemi", 0, [] { return ntOutSemi(); }, 1},
      {"LineAddLen", 0, [] { return ntLineAddLen(2, nullptr); }, 1},
      {"TestOK", 0, [] { return ntTestOK(1); }, 1},
  };
  for (const Row& row : rows) {
    // Neither start value is one that a row expects, so a call that never ran cannot pass for one
    // that left the right value.
    int32_t noisy = -1;
    int32_t level = -1;
    KitRun run = Run([&] {
      // With a blank already done at column 5, MaybeSpace and both LineFold rows have nothing to
      // write. The scanner trace still goes off, so the call itself is what counts, not a blank
      // actually written.
      SetLayout({0, row.last_line, 5, 0, 0, 1});
      NoisyScan = 1;
      bool ok = row.call();
      noisy = NoisyScan;
      level = Debugging;
      NoisyScan = 0;
      return ok;
    });
    ASSERT_TRUE(run.result) << row.what << ": " << run.abort_message;
    EXPECT_EQ(noisy, row.noisy_after) << row.what;
    // The debug level, unlike the scanner trace, comes back to what it was.
    EXPECT_EQ(level, 0) << row.what;
  }
}

// The line end NewLine writes ends the debug line too, as the output's line
// ends do while tracing; the blanks after it stay out of the log.
TEST_F(LayoutWriters, ALineBreakEndsADebugLineToo) {
  int32_t breaking = 0;
  int32_t staying = 0;
  KitRun run = Run([&] {
    // At column 0 the first NewLine writes no line end, so the lines counted for it are its trace
    // entries alone. That is the baseline for the second call.
    SetLayout({0, 0, 0, 0, 0, 0});
    Debugging = 1;
    int32_t before = DebugLineCount();
    bool ok = ntNewLine(0, 0);
    staying = DebugLineCount() - before;
    // Moving the column to 5 is what makes the same NewLine call break the line the second time.
    ok = ok && ntLineAddLen(5, nullptr);
    // Counted afresh here, so that the trace lines of LineAddLen do not end up in the difference.
    before = DebugLineCount();
    ok = ok && ntNewLine(0, 0);
    breaking = DebugLineCount() - before;
    Debugging = 0;
    return ok;
  });
  ASSERT_TRUE(run.result) << run.abort_message;
  // Both calls have the same arguments and trace entries, which leaves the written line end as the
  // one extra debug line.
  EXPECT_EQ(breaking, staying + 1);
}

}  // namespace
}  // namespace mox::testing
