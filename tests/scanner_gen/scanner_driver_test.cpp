// The scanner package as one step of the compile: its frame, the row width,
// the results, the debug line as trace selector, and the token matchers.
#include "compiler/scanner_gen/scanner_driver.h"

#include <string>
#include <utility>

#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/token_matchers_gen.h"
#include "grammar_lib/compile/global_values.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/trees/tree_store.h"
#include "tests/kit/golden_text.h"
#include "tests/kit/tree_notation.h"
#include "tests/scanner_gen/scanner_gen_fixture.h"

namespace mox::testing {
namespace {

using scanner_gen::ntbuildscanner;
using scanner_gen::ntmtokgen;
using scanner_gen::RowWidth;

// ignore " " and "" with the scanner rule X -> "x" (token 2), as the front
// end writes it after the parser rule Top; the symbol table holds the
// scanner information.
constexpr const char* kIgnoreEnvironment =
    "&0(@9:0[no(eq, nt, -, -)](@1:0[ty[1]]), -, -, -, "
    "lx(tk[tk[2](-)](tr[2](tr[2](tr(tr(tr(tr(nt[\"Top\"], -, 1, {32}, -), 1, -, -, -), -, 2, {0}, -), 2, -, -, -),"
    " -, 4, {120}, -), 4, 3, -, -), 3, no[\"X\"]), -))";

// Both whole-package tests compare this with starts_with, so each blank, blank line and escape
// counts. The '\\0' stands for a backslash and a zero in the generated text, not for a NUL
// character.
constexpr const char* kPackageHead =
    "\n\npackage ScannXXX; import MoxLib;\n\n private int CurrentState = 0;\n private boolean badChar = false;\n"
    " private char ScanNextCh = '\\0';\n";

// The plain copies of one run's results, which outlive the LocalInts of the run's body. A -1 left
// in states or width means the generator set no value there.
struct Results {
  int32_t states = -1;
  int32_t width = -1;
  bool first_rule_is_top = false;
};

class ScannerDriver : public KitTest {
 protected:
  // buildscanner in mode `mode` for the grammar `name` ("" for a name
  // without text), with the debug line when it is above 0.
  KitRun Build(Results* r, int32_t mode = 0, const char* name = "G", int32_t debug_line = 0) {
    // The capture by value copies the pointer r, so the body still writes into the caller's
    // Results.
    return Run([=] {
      fnnewimage(16);
      // Without a debug line no global tree is entered at all, which is the plain case the traced
      // run is compared with.
      if (debug_line > 0) fnnewglobaltree(BuildNode(code::kSl, fnmakeinttree(debug_line)));
      LocalInt states, width, first;
      // The results start at -1, so that a failing call can be seen to have left them alone.
      states.value = width.value = first.value = -1;
      // An empty name becomes id 0 here and never goes through StringId.
      int32_t grammar = *name ? StringId(name) : 0;
      bool ok = ntbuildscanner(mode, grammar, ReadTree(kIgnoreEnvironment), &states, &width, &first);
      r->states = states.value;
      r->width = width.value;
      // The comparison is made inside the body because the string ids belong to the run's stores;
      // only the bool is carried out.
      r->first_rule_is_top = first.value == StringId("Top");
      return ok;
    });
  }
};

TEST(RowWidth, IsThePowerOfTwoAboveTheClassesBelow64) {
  // Classes count from 0 to k, so a row needs k + 1 cells: k = 7 just fits 8, while k = 39 needs
  // 40 and is rounded up to 64. From k = 64 on the width is exactly k + 1, as 64 gives 65.
  const int32_t rows[][2] = {{0, 1}, {1, 2}, {2, 4}, {6, 8}, {7, 8}, {31, 32}, {39, 64}, {62, 64}, {63, 64},
                             {64, 65}, {100, 101}};
  for (const auto& row : rows) EXPECT_EQ(RowWidth(row[0]), row[1]) << "k = " << row[0];
}

TEST_F(ScannerDriver, WritesTheWholePackageBetweenItsFrameLines) {
  Results r;
  KitRun run = Build(&r);
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.nt_depth, 0);
  EXPECT_TRUE(run.output.starts_with(kPackageHead)) << run.output;
  EXPECT_TRUE(run.output.ends_with("}~MachTok2\n.\n\npackage G; import ScannXXX; import MoxLib;\n\n")) << run.output;
  EXPECT_TRUE(MatchesGoldenText(run.output, "scanner_package_ignore.txt"));
  EXPECT_GT(r.states, 0);
  EXPECT_EQ(r.width, 8) << "classes: the remainder, blank, x and the end of input";
  EXPECT_TRUE(r.first_rule_is_top);
  // The pieces in their order.
  size_t tables = run.output.find("private final int[] StateTable");
  size_t getoken = run.output.find("private void Getoken() {");
  size_t init = run.output.find("private boolean InitzScanner() {");
  size_t matcher = run.output.find("boolean MachTok2() {");
  // A piece that is not found gives npos, larger than any position. Each piece but the matcher
  // stands on the left once, so its absence fails the chain; the matcher's presence is covered by
  // the ending checked above.
  EXPECT_LT(run.output.find(" int errnx;"), tables);
  EXPECT_LT(tables, getoken);
  EXPECT_LT(getoken, init);
  EXPECT_LT(init, matcher);
  // The factor 8 in the generated index must equal the width returned: with it, state 1 and class
  // 2 read cell 10.
  EXPECT_NE(run.output.find("ix=CurrentState*8+cx;"), std::string::npos);
}

TEST_F(ScannerDriver, ThePackageIsScannXXXWhateverTheGrammarIsCalled) {
  Results r;
  KitRun run = Build(&r, 0, "Calculator");
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.output.starts_with(kPackageHead));
  EXPECT_TRUE(run.output.ends_with("\npackage Calculator; import ScannXXX; import MoxLib;\n\n"));
  // The first place naming the grammar's package must also be the last package line, so the name
  // heads exactly one package and the scanner's own never carries it.
  EXPECT_EQ(run.output.find("package Calculator"), run.output.rfind("package "));
}

// The call returns false rather than aborting, and only after the scanner package has been
// written. The output therefore stops right where the name would follow, and neither result is
// set.
TEST_F(ScannerDriver, AGrammarNameWithoutTextStopsTheLastLineAndGivesNoResults) {
  Results r;
  KitRun run = Build(&r, 0, "");
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_FALSE(run.result);
  EXPECT_TRUE(run.output.ends_with(".\n\npackage ")) << run.output;
  EXPECT_EQ(r.states, -1);
  EXPECT_EQ(r.width, -1);
}

TEST_F(ScannerDriver, TheDebugLineChangesOnlyTheDebugChannel) {
  Results plain, traced;
  KitRun without = Build(&plain);
  KitRun with = Build(&traced, 0, "G", 1);
  ASSERT_TRUE(without.returned && with.returned);
  EXPECT_TRUE(without.result && with.result);
  // Equal output shows that tracing cannot leak into the generated program; the next check shows
  // that the debug line had an effect at all.
  EXPECT_EQ(with.output, without.output);
  EXPECT_NE(with.debug, without.debug) << "case 1 is flattened at trace level 2";
  EXPECT_EQ(traced.states, plain.states);
}

TEST_F(ScannerDriver, Mode3ShowsBothMachines) {
  Results r;
  // Both runs share r because only their texts are compared here.
  KitRun quiet = Build(&r, 0);
  KitRun shown = Build(&r, 3);
  ASSERT_TRUE(quiet.returned && shown.returned);
  auto count = [](const std::string& text, const std::string& item) {
    int32_t n = 0;
    for (size_t at = text.find(item); at != std::string::npos; at = text.find(item, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(quiet.output, "// NDFSM"), 0);
  EXPECT_EQ(count(shown.output, "// NDFSM"), 2) << "before and after the empty moves";
  // The "// DFSM" search does not count the NDFSM headings, since there an N follows the blank.
  EXPECT_EQ(count(shown.output, "// DFSM"), 2) << "before and after the reduction";
}

// Token lists as ntscannerform makes them: R (token 5) without attributes,
// S (token 7) with x and y.
constexpr const char* kTokenList =
    "tk[tk[5](-)](tk[tk[7](at[\"y\"](at[\"x\"](-, -, ty[1]), -, ty[1]))](-, 9, no[\"S\"]), 4, no[\"R\"])";

TEST_F(ScannerDriver, TokenMatchersInFullAndAsPrototypes) {
  struct Row {
    int32_t mode;
    const char* list;
    bool ok;
    const char* golden;
  };
  // The third list has a ca node where the rest of the token list belongs. It must give false, yet
  // its text is still compared, which fixes what is written before the failure.
  const Row rows[] = {
      {1, kTokenList, true, "matchers_full.txt"},
      {0, kTokenList, true, "matchers_prototypes.txt"},
      {1, "tk[tk[5](-)](ca[3], 4, no[\"R\"])", false, "matchers_broken_list.txt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.golden);
    KitRun run = Run([&] {
      // Each row runs with a new image of its own, so no row builds on what an earlier one left.
      fnnewimage(16);
      return ntmtokgen(row.mode, ReadTree(row.list));
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_EQ(run.result, row.ok);
    EXPECT_TRUE(MatchesGoldenText(run.output, row.golden));
  }
}

}  // namespace
}  // namespace mox::testing
