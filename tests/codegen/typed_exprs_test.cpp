// Typed expressions: tree-path tests with their path formats, comments and
// receivers, the empty tree, constructions with their children, fillers and
// count, conversions, tree and value relations, the variables each fills,
// the type errors with what was written before them, the fold points of
// constructions, and the internal failures of a construction's children.
#include "compiler/codegen/rules/typed_exprs.h"

#include <string>
#include <vector>

#include "tests/codegen/expr_fixture.h"

namespace mox::testing {
namespace {

using codegen::ntMergeVars;

using TypedExprs = ExprTest;

// A line begun (column 0, indent 2), markers on, no blank needed: the
// longest construction fits on it.
constexpr LayoutCells kAfterOpen = {0, 0, 0, 0, 2, 1};

// A construction of code 7 whose children are the locals named, first first.
std::string Construction(const std::vector<std::string>& names) {
  std::string list = "bt";
  for (const std::string& name : names) list = "ca(" + list + ", vr[\"" + name + "\"](ty[3]))";
  return "bt[7](" + list + ", bt)";
}

struct TextRow {
  bool fold;
  int32_t expected;
  std::string expr;
  std::string text;
  int32_t type;
  const char* vars;
};

TEST_F(TypedExprs, EachTreeExpressionAndRelationIsWrittenWithItsTypeAndVariables) {
  const std::vector<TextRow> table = {
      {false, 0, "rt(-, 145, 7, -, -, nn[\"plus\"])", "treeparx(thetree,0x091, /* plus */ 7,t0_)", 2, "-"},
      {false, 2, "rt(vr[\"i\"](ty[3]), 145, 7, vr[\"h\"](ty[3]), -, nn[\"plus\"])",
       "treeparx(vri,0x091, /* plus */ 7,vrh_)", 2, "vt(-, vr[\"h\"](ty[3]))"},
      {false, 0, "rt(-, 9, 7, -, -, -)", "treeparx(thetree,9,7,t0_)", 2, "-"},
      {true, 0, "rt(-, 9, 7, -, -, vr[\"n\"](ty[1]))", "treeparx(thetree,9,7,t0_)", 2, "-"},
      {false, 0, "rt(-, 1, 0, at[\"a\"](-, tk[-1], ty[3]), -, -)", "treeparx(thetree,1,0,ata_)", 2,
       "vt(-, at[\"a\"](-, tk[-1], ty[3]))"},
      {false, 0, "rt(-, 1, 0, tv[3](ty[3]), -, -)", "treeparx(thetree,1,0,tv3_)", 2, "vt(-, tv[3](ty[3]))"},
      // Globals and token attributes are filled but not listed.
      {false, 0, "rt(-, 1, 0, gl[\"g\"](ty[3], -), -, -)", "treeparx(thetree,1,0,glg_)", 2, "-"},
      {false, 0, "rt(-, 1, 0, sa[\"s\"](258, ty[3]), -, -)", "treeparx(thetree,1,0,sv258s_)", 2, "-"},
      {false, 3, "bt", "null", 3, "-"},
      {true, 0, "bt", "null", 3, "-"},
      {false, 0, "bt[7](ca(ca(bt, vr[\"i\"](ty[3])), vr[\"j\"](ty[3])), bt, nn[\"plus\"])",
       "build(/* plus */ 7, null, vri,vrj,null, null, null, null, null, null, 2)", 3, "-"},
      {false, 3, "bt[7](bt, bt)", "build(7, null, null, null, null, null, null, null, null, null, 0)", 3, "-"},
      {false, 0, Construction({"a", "b", "c", "d", "e", "f", "g", "h"}),
       "build(7, null, vra,vrb,vrc,vrd,vre,vrf,vrg,vrh,8)", 3, "-"},
      {false, 0, "bt[7](ca(bt, vr[\"i\"](ty[3])), vr[\"d\"](ty[3]), -)",
       "build(7, vrd,vri,null, null, null, null, null, null, null, 1)", 3, "-"},
      // The decoration's variables are the construction's; the 34 columns a
      // tree-path test counts fold the fillers.
      {false, 0, std::string("bt[9](bt, nn(") + kFillsH + ", ty[2], ty[3]))",
       "build(9,booltree(treeparx(thetree,9,7,vrh_)),null, null,\n      null, null, null, null, null, null, 0)", 3,
       "vt(-, vr[\"h\"](ty[3]))"},
      {false, 3, "nn(vr[\"i\"](ty[1]), -, ty[3])", "inttree(vri)", 3, "-"},
      {false, 0, "nn(vr[\"i\"](ty[1]), -, ty[6])", "intstr(vri)", 6, "-"},
      {false, 2, "nn(ad(vr[\"i\"](ty[1]), cn[1](ty[1])), ty[1], ty[2])", "intbool((vri)+(1))", 2, "-"},
      {false, 0, "nn(vr[\"s\"](ty[4]), -, ty[3])", "vrs", 3, "-"},
      {false, 5, "nn(vr[\"p\"](ty[3]), -, ty[5])", "vrp", 5, "-"},
      {false, 1, "nn(vr[\"i\"](ty[1]), -, ty[1])", "vri", 1, "-"},
      {false, 3, std::string("nn(") + kFillsH + ", ty[2], ty[3])", "booltree(treeparx(thetree,9,7,vrh_))", 3,
       "vt(-, vr[\"h\"](ty[3]))"},
      {false, 0, Node("eq", kI, kJ), "(vri)==(vrj)", 2, "-"},
      {false, 2, Node("ne", kI, kJ), "(vri)!=(vrj)", 2, "-"},
      {false, 0, Node("ls", kI, kJ), "(vri)<(vrj)", 2, "-"},
      {false, 0, Node("gr", kI, kJ), "(vri)>(vrj)", 2, "-"},
      {false, 0, Node("eq", kU, "cn[1](ty[2])"), "(vru)==(true)", 2, "-"},
      {false, 2, Node("eq", kP, kQ), "comparetree(vrp,vrq)", 2, "-"},
      {false, 0, Node("ne", kP, kQ), "!comparetree(vrp,vrq)", 2, "-"},
      // The empty tree has no type of a tree variable: compared as a value.
      {false, 0, Node("eq", kP, "bt"), "(vrp)==(null)", 2, "-"},
      {false, 0, Node("eq", kFillsH, "rt(-, 1, 0, tv[3](ty[3]), -, -)"),
       "(treeparx(thetree,9,7,vrh_))==(treeparx(thetree,1,0,tv3_))", 2,
       "vt(vt(-, vr[\"h\"](ty[3])), vt(-, tv[3](ty[3])))"},
  };
  std::vector<RowCall> calls;
  for (const TextRow& row : table) calls.push_back(Flattex(row.fold, row.expected, row.expr));
  std::vector<Written> rows = WriteEach(calls, kAfterOpen);
  ASSERT_EQ(rows.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const TextRow& row = table[i];
    EXPECT_TRUE(rows[i].ok) << row.expr;
    EXPECT_EQ(rows[i].text, row.text) << row.expr;
    EXPECT_EQ(rows[i].out, row.type) << row.expr;
    EXPECT_EQ(rows[i].tree, row.vars) << row.expr;
  }
}

TEST_F(TypedExprs, PathsAreDecimalBelowSixteenThenThreeFiveOrEightCapitalHexDigits) {
  struct Row {
    int32_t path;
    const char* text;
  };
  const Row table[] = {
      {0, "0"},
      {9, "9"},
      {15, "15"},
      {16, "0x010"},
      {0x91, "0x091"},
      {0xABC, "0xABC"},
      {0xFFF, "0xFFF"},
      {0x1000, "0x01000"},
      {0x1291, "0x01291"},
      {0xFFFFF, "0xFFFFF"},
      {0x100000, "0x00100000"},
      {0x7FFFFFFF, "0x7FFFFFFF"},
      {-1, "0xFFFFFFFF"},
      {static_cast<int32_t>(0x90000000u), "0x90000000"},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table)
    calls.push_back(Flattex(false, 0, "rt(-, " + std::to_string(row.path) + ", 7, -, -, -)"));
  std::vector<Written> rows = WriteEach(calls, kAfterOpen);
  ASSERT_EQ(rows.size(), std::size(table));
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_EQ(rows[i].text, std::string("treeparx(thetree,") + table[i].text + ",7,t0_)") << table[i].path;
  }
}

TEST_F(TypedExprs, TypeErrorsEndTheCompileWithTheirMessageAfterWhatWasWritten) {
  const std::vector<ErrorRow> table = {
      {false, 1, "rt(-, 9, 7, -, -, -)", "treeparx(thetree,9,7,t0_)", "boolean type expected"},
      {false, 1, "bt", "null", "tree type expected"},
      {false, 2, "bt[7](bt, bt)", "build(7,", "tree type expected"},
      // A child list of another shape fails the construction's check.
      {false, 0, "bt[7](vr[\"x\"](ty[3]), bt)", "build(7, null", "tree type expected"},
      {false, 0, "bt[7](ca(bt, vr[\"i\"](ty[1])), bt)", "build(7, null, ", "identifier type mismatch"},
      {false, 1, "nn(vr[\"i\"](ty[1]), -, ty[3])", "inttree(", "type mismatch"},
      {false, 2, "nn(vr[\"s\"](ty[4]), -, ty[3])", "", "type mismatch"},
      {false, 1, Node("eq", kP, kQ), "comparetree(", "boolean type expected"},
      {false, 1, Node("ne", kP, kQ), "!comparetree(", "boolean type expected"},
      {false, 1, Node("eq", kI, kJ), "(", "boolean type expected"},
      {false, 1, Node("ne", kI, kJ), "(", "boolean type expected"},
      {false, 0, Node("eq", kI, kU), "(vri)==(vru", "boolean type expected"},
      {false, 0, Node("ne", kU, kI), "(vru)!=(vri", "boolean type expected"},
      // A tree beside an int is no tree comparison.
      {false, 0, Node("eq", kP, kI), "(vrp)==(vri", "boolean type expected"},
      {false, 1, Node("ls", kI, kJ), "(", "boolean type expected"},
      {false, 0, Node("ls", kU, kI), "(vru", "invalid magnitude compare not int"},
      {false, 0, Node("ls", kI, kU), "(vri)<(vru", "invalid magnitude compare not int"},
      {false, 1, Node("gr", kI, kJ), "(", "boolean type expected"},
      {false, 0, Node("gr", kU, kI), "(vru", "invalid magnitude compare not int"},
      {false, 0, Node("gr", kI, kP), "(vri)>(vrp", "invalid magnitude compare not int"},
  };
  ExpectErrors(table, kAfterOpen);
}

TEST_F(TypedExprs, AConstructionChildThatFillsVariablesOrANinthChildIsAnInternalFailure) {
  Ended filling = FlattexEnd(false, 0, std::string("bt[7](ca(bt, nn(") + kFillsH + ", ty[2], ty[3])), bt)", kAfterOpen);
  EXPECT_EQ(filling.message, "OopsFail !97");
  EXPECT_EQ(filling.output, "build(7, null, booltree(treeparx(thetree,9,7,vrh_))\nOopsFail !97");
  // The front end refuses a ninth subtree; one built by hand is never
  // dropped from the text in silence.
  Ended ninth = FlattexEnd(false, 0, Construction({"a", "b", "c", "d", "e", "f", "g", "h", "x"}), kAfterOpen);
  EXPECT_EQ(ninth.message, "OopsFail !97");
  EXPECT_EQ(ninth.output, "build(7, null, vra,vrb,vrc,vrd,vre,vrf,vrg,vrh\nOopsFail !97");
}

TEST_F(TypedExprs, FoldPointsOfTheEmptyTreeAndOfConstructions) {
  // With a blank needed: the fold points of the empty tree and of a
  // construction give it, the empty tree without folding does not.
  std::vector<Written> rows =
      WriteEach({Flattex(true, 0, "bt"), Flattex(false, 0, "bt"), Flattex(false, 0, "bt[7](bt, bt)")}, kMidLine);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, " null");
  EXPECT_EQ(rows[0].cells[kLayoutColumn], 15);
  EXPECT_EQ(rows[1].text, "null");
  EXPECT_EQ(rows[1].cells[kLayoutColumn], 14);
  EXPECT_TRUE(rows[2].text.starts_with(" build(7, null, null,")) << rows[2].text;

  // A child's fold point lowers the limit by 9: its comma and the one
  // column it counts pass 68 from a construction started at column 43.
  const std::string one_child = Construction({"i"});
  std::vector<Written> at42 = WriteEach({Flattex(false, 0, one_child)}, {0, 0, 42, 0, 2, 1});
  std::vector<Written> at43 = WriteEach({Flattex(false, 0, one_child)}, {0, 0, 43, 0, 2, 1});
  ASSERT_EQ(at42.size(), 1u);
  ASSERT_EQ(at43.size(), 1u);
  EXPECT_TRUE(at42[0].text.starts_with("build(7, null, vri,null,")) << at42[0].text;
  EXPECT_EQ(at43[0].text, "build(7, null,\n       vri,null, null, null, null, null, null, null, 1)");
  EXPECT_EQ(at43[0].cells[kLayoutIndent], 2);
}

TEST_F(TypedExprs, MergeVarsKeepsAnEmptySidesPartnerAndJoinsTwoTrees) {
  struct Merged {
    std::string text;
    bool same_as_a = false;
    bool same_as_b = false;
  };
  std::vector<Merged> merged(4);
  const char* sides[4][2] = {{nullptr, nullptr},
                             {"vt(-, vr[\"a\"])", nullptr},
                             {nullptr, "vt(-, vr[\"b\"])"},
                             {"vt(-, vr[\"a\"])", "vt(-, vr[\"b\"])"}};
  KitRun run = Run([&] {
    for (size_t i = 0; i < 4; ++i) {
      Ref<trees> a = sides[i][0] ? ReadTree(sides[i][0]) : nullptr;
      Ref<trees> b = sides[i][1] ? ReadTree(sides[i][1]) : nullptr;
      LocalTree out;
      if (!ntMergeVars(a.Share(), b.Share(), &out)) return false;
      merged[i] = {TreeText(out.get()), a && out.get() == a.get(), b && out.get() == b.get()};
    }
    return true;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(merged[0].text, "-");
  EXPECT_TRUE(merged[1].same_as_a);
  EXPECT_TRUE(merged[2].same_as_b);
  EXPECT_EQ(merged[3].text, "vt(vt(-, vr[\"a\"]), vt(-, vr[\"b\"]))");
  EXPECT_EQ(run.nt_depth, 0);
}

}  // namespace
}  // namespace mox::testing
