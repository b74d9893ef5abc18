// Operator expressions: the text of every operator and constant with its
// parentheses and type, the variables of each kind, the fold points before
// variables and the boolean operators, the type errors with the text
// written before them, and the internal failure on nodes no writer knows.
#include "compiler/codegen/rules/operator_exprs.h"

#include <string>
#include <vector>

#include "tests/codegen/expr_fixture.h"

namespace mox::testing {
namespace {

using OperatorExprs = ExprTest;

// Column 10, indent 2, markers on, no blank needed (just after a "(").
constexpr LayoutCells kAfterOpen = {0, 0, 10, 0, 2, 1};

// `expected` is the type the caller demands, with 0 accepting whatever comes, and `type` is the
// one handed back. Both are needed because an expression called with 0 must still report its own
// type.
struct TextRow {
  bool fold;
  int32_t expected;
  std::string expr;
  const char* text;
  int32_t type;
};

// Each operand gets parentheses, whatever the operator, so the grouping comes from the tree alone:
// the two nestings of `su` give ((vri)-(vrj))-(vrk) and (vri)-((vrj)-(vrk)). The starting layout
// needs no blank, which is why no text begins with one.
TEST_F(OperatorExprs, EveryOperatorAndConstantIsWrittenFullyParenthesizedWithItsType) {
  // The same constant is written by its type: 0 is "false" for type 2, "0" for type 4 and "null"
  // for type 5. The rows that differ just in `fold` or `expected` show that neither changes the
  // type handed back.
  const std::vector<TextRow> table = {
      {false, 0, Node("ad", kI, Node("mp", kJ, kK)), "(vri)+((vrj)*(vrk))", 1},
      {true, 1, Node("ad", kI, Node("mp", kJ, kK)), "(vri)+((vrj)*(vrk))", 1},
      {false, 2, Node("no", Node("an", kU, kW)), "!((vru) && (vrw))", 2},
      // With folding the gap is a fold point, which finds no blank needed after ")".
      {true, 2, Node("no", Node("an", kU, kW)), "!((vru)&& (vrw))", 2},
      {false, 0, Node("or", kU, kW), "(vru) || (vrw)", 2},
      {true, 0, Node("or", kU, kW), "(vru)|| (vrw)", 2},
      {false, 1, Node("ad", "cn[1](ty[1])", Node("ng", "cn[2](ty[1])")), "(1)+(-(2))", 1},
      {false, 0, Node("su", Node("su", kI, kJ), kK), "((vri)-(vrj))-(vrk)", 1},
      {false, 0, Node("su", kI, Node("su", kJ, kK)), "(vri)-((vrj)-(vrk))", 1},
      {false, 0, Node("dv", kI, kJ), "(vri)/(vrj)", 1},
      {false, 0, Node("md", kI, kJ), "(vri)%(vrj)", 1},
      {false, 0, "co[3](ty[33], nn[\"c\"])", "3", 33},
      {false, 33, "co[0](ty[33], nn[\"c\"])", "0", 33},
      {false, 0, "cn(ty[2])", "false", 2},
      {false, 2, "cn[1](ty[2])", "true", 2},
      {false, 4, "cn(ty[4])", "0", 4},
      {false, 5, "cn(ty[5])", "null", 5},
      {false, 1, "cn[42](ty[1])", "42", 1},
      {false, 0, "cn[2](ty[33])", "2", 33},
      {false, 33, "cn[2](ty[33])", "2", 33},
      {false, 0, kI, "vri", 1},
      {true, 1, "at[\"a\"](-, tk[-1], ty[1])", "ata", 1},
      {false, 6, "gl[\"g\"](ty[6], -)", "glg", 6},
      {false, 3, "tv[4](ty[3])", "tv4", 3},
      {false, 4, "sa[\"s\"](258, ty[4])", "sv258s", 4},
  };
  std::vector<RowCall> calls;
  for (const TextRow& row : table) calls.push_back(Flattex(row.fold, row.expected, row.expr));
  // The rows share one compile, but each starts again from kAfterOpen, so a folding row is not
  // affected by the width of the text before it.
  std::vector<Written> rows = WriteEach(calls, kAfterOpen);
  ASSERT_EQ(rows.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const TextRow& row = table[i];
    EXPECT_TRUE(rows[i].ok) << row.expr;
    EXPECT_EQ(rows[i].text, row.text) << row.expr << (row.fold ? " folding" : "");
    EXPECT_EQ(rows[i].out, row.type) << row.expr;
    // None of these expressions fills a variable, so the variables' tree must come back empty.
    EXPECT_EQ(rows[i].tree, "-") << row.expr;
  }
}

// A filled variable comes back as a vt node with an empty first child. When both operands fill
// one, a new vt node joins the left tree and the right tree in that order; when just one does, its
// tree is passed on without a wrapper. `no` hands on the tree of its operand.
TEST_F(OperatorExprs, OperatorsMergeTheVariablesTheirOperandsFill) {
  const std::string fills_h = kFillsH;
  const std::string fills_k = "rt(-, 9, 7, tv[5](ty[3]), -, -)";
  const std::string fills_none = "rt(-, 9, 7, gl[\"g\"](ty[3], -), -, -)";
  std::vector<Written> rows = WriteEach(
      {
          Flattex(false, 2, Node("or", fills_h, fills_k)),
          Flattex(false, 2, Node("an", fills_none, fills_k)),
          Flattex(false, 2, Node("no", fills_h)),
          Flattex(false, 2, Node("an", Node("or", fills_h, kU), fills_k)),
      },
      kAfterOpen);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].tree, "vt(vt(-, vr[\"h\"](ty[3])), vt(-, tv[5](ty[3])))");
  EXPECT_EQ(rows[0].text, "(treeparx(thetree,9,7,vrh_)) || (treeparx(thetree,9,7,tv5_))");
  EXPECT_EQ(rows[1].tree, "vt(-, tv[5](ty[3]))") << "an empty side leaves the other side's tree as it is";
  EXPECT_EQ(rows[2].tree, "vt(-, vr[\"h\"](ty[3]))");
  // The inner `or` has one side that fills nothing and so passes on the single tree of its other
  // side. The outer `an` therefore builds the same shape as the first row.
  EXPECT_EQ(rows[3].tree, "vt(vt(-, vr[\"h\"](ty[3])), vt(-, tv[5](ty[3])))");
}

// An operator checks the demanded type after its opening is out, so "(" or "-(" precedes the
// message; variables and constants check before writing. For operators and for constants of types
// 1, 2, 4 and 5 the message names the type the expression has, not the one demanded: `ad` where 2
// is wanted gives "integer type expected". A boolean constant other than 0 or 1 is refused even
// when any type will do.
TEST_F(OperatorExprs, TypeErrorsEndTheCompileWithTheirMessageAfterWhatWasWritten) {
  const std::vector<ErrorRow> table = {
      {false, 2, Node("ad", kI, kJ), "(", "integer type expected"},
      {false, 2, Node("su", kI, kJ), "(", "integer type expected"},
      {false, 2, Node("mp", kI, kJ), "(", "integer type expected"},
      {false, 2, Node("dv", kI, kJ), "(", "integer type expected"},
      {false, 2, Node("md", kI, kJ), "(", "integer type expected"},
      {false, 2, Node("ng", kI), "-(", "integer type expected"},
      {false, 1, Node("or", kU, kW), "(", "boolean type expected"},
      {false, 1, Node("an", kU, kW), "(", "boolean type expected"},
      {false, 1, Node("no", kU), "!(", "boolean type expected"},
      {false, 2, kI, "", "identifier type mismatch"},
      // The fold point before a variable comes before its check.
      {true, 33, kI, "", "identifier type mismatch"},
      {false, 34, "co[1](ty[33], nn[\"c\"])", "", "identifier type mismatch"},
      {false, 0, "cn[1](ty[3])", "", "invalid constant type"},
      {false, 3, "cn[1](ty[6])", "", "invalid constant type"},
      {false, 0, "cn[5](ty[2])", "", "invalid constant type"},
      {false, 34, "cn[2](ty[33])", "", "invalid constant type"},
      {false, 1, "cn(ty[2])", "", "boolean type expected"},
      {false, 1, "cn[1](ty[2])", "", "boolean type expected"},
      {false, 1, "cn(ty[4])", "", "set type expected"},
      {false, 2, "cn(ty[5])", "", "symbol table type expected"},
      {false, 2, "cn[7](ty[1])", "", "integer type expected"},
      // An operand checks itself against the type its operator wants.
      {false, 0, Node("ad", kI, kU), "(vri)+(", "identifier type mismatch"},
      {false, 0, Node("or", kU, kI), "(vru) || (", "identifier type mismatch"},
  };
  ExpectErrors(table, kAfterOpen);
}

// The demanded type is 0, so no type error can end the compile first. A constant or a variable
// without a proper type node counts as unknown too, not as a type mismatch.
TEST_F(OperatorExprs, NodesNoWriterKnowsAreAnInternalFailure) {
  for (const char* expr : {"-", "ca(as(cn[1](ty[1]), ty[1], vr[\"x\"](ty[1]), -), vr[\"x\"](ty[1]))", "cn[1]",
                           "vr[\"x\"](tf)", "nn[\"plus\"]", "sl[4]"}) {
    EXPECT_EQ(FlattexEnd(false, 0, expr).message, "OopsFail !10") << expr;
  }
  // Called directly, the null subject and a named tree end the same way.
  for (const char* expr : {"-", "ca(as(cn[1](ty[1]), ty[1], vr[\"x\"](ty[1]), -), vr[\"x\"](ty[1]))"}) {
    // Goes to the nonterminal itself instead of through the fixture's Flattex calls, to show that
    // the failure belongs to ntflattix.
    EXPECT_EQ(EndOf([&](const Ref<trees>& table) {
                LocalInt type;
                LocalTree vars;
                codegen::ntflattix(false, 0, table.Share(), &type, &vars, WithTypes(expr, table));
              }).message,
              "OopsFail !10")
        << expr;
  }
}

TEST_F(OperatorExprs, FoldPointsBreakBeforeAVariableOrOperatorThatPassesTheLimit) {
  // Column 74: a variable of six columns passes 77 and breaks to a line
  // three deeper than the indent 2, where the name asks for its blank; at
  // column 71 it fits.
  constexpr LayoutCells kColumn74 = {0, 0, 74, 0, 2, 1};
  // 71 + 6 is exactly 77, the last column that does not fold.
  constexpr LayoutCells kColumn71 = {0, 0, 71, 0, 2, 1};
  const std::string long_name = "vr[\"abcd\"](ty[1])";
  std::vector<Written> at74 = WriteEach({Flattex(true, 0, long_name), Flattex(false, 0, long_name)}, kColumn74);
  ASSERT_EQ(at74.size(), 2u);
  // Seven blanks: NewLine writes the indent 2 + 3 and one more, which makes six, and the fold
  // leaves the blank still to be done, so the name adds the seventh.
  EXPECT_EQ(at74[0].text, "\n       vrabcd");
  EXPECT_EQ(at74[0].cells[kLayoutIndent], 2) << "the indent stays";
  EXPECT_EQ(at74[1].text, "vrabcd") << "without folding the line never breaks";
  std::vector<Written> at71 = WriteEach({Flattex(true, 0, long_name)}, kColumn71);
  ASSERT_EQ(at71.size(), 1u);
  EXPECT_EQ(at71[0].text, "vrabcd");
  // 71 + 6 with no blank added, since the layout started with the blank already done.
  EXPECT_EQ(at71[0].cells[kLayoutColumn], 77);

  // "(vra)" ends at column 73: the operator's room of 5 passes 77.
  constexpr LayoutCells kColumn70 = {0, 0, 70, 0, 2, 1};
  const std::string a = "vr[\"a\"](ty[2])";
  const std::string b = "vr[\"b\"](ty[2])";
  std::vector<Written> at70 = WriteEach(
      {Flattex(true, 0, Node("or", a, b)), Flattex(true, 0, Node("an", a, b)), Flattex(false, 0, Node("or", a, b))},
      kColumn70);
  // 73 + 5 = 78, one past the limit, so the break falls before the operator. Six blanks follow it,
  // the indent 2 + 3 and one more, and the operator adds none of its own.
  ASSERT_EQ(at70.size(), 3u);
  EXPECT_EQ(at70[0].text, "(vra)\n      || (vrb)");
  EXPECT_EQ(at70[1].text, "(vra)\n      && (vrb)");
  EXPECT_EQ(at70[2].text, "(vra) || (vrb)");
}

// Covers a blank needed and already done at the start, markers switched off, and a column so near
// the limit that a fold point would have broken the line. The opening parenthesis asks for no
// blank, so the text is the same in all four.
TEST_F(OperatorExprs, WithoutFoldingExactlyOneBlankStandsBeforeTheOperator) {
  const std::string a = "vr[\"a\"](ty[2])";
  const std::string b = "vr[\"b\"](ty[2])";
  for (const LayoutCells& before : {LayoutCells{0, 0, 10, 0, 2, 0}, LayoutCells{0, 0, 10, 0, 2, 1},
                                    LayoutCells{0, -1, 76, 0, 2, 0}, LayoutCells{0, 0, 76, 0, 0, 1}}) {
    std::vector<Written> rows = WriteEach({Flattex(false, 2, Node("or", a, b))}, before);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "(vra) || (vrb)") << "column " << before[kLayoutColumn];
  }
}

}  // namespace
}  // namespace mox::testing
