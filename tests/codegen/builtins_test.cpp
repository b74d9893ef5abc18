// Built-in function calls: the statement and the column of every number,
// the constants that pick a shorter statement, argument shapes that fit no
// group, the call as a statement of ntflatten with its message for a call
// that fits nothing, and arguments that fill variables.
#include "compiler/codegen/rules/builtins.h"

#include <string>
#include <vector>

#include "compiler/kit/companion.h"
#include "tests/codegen/expr_fixture.h"
#include "tests/codegen/rules_fixture.h"

namespace mox::testing {
namespace {

using codegen::kBlockTop;

constexpr int32_t kIndent = 2;
// Column 10, indent 2, no blank needed: where a statement's first word goes.
constexpr LayoutCells kStatementStart = {0, 0, 10, 0, 2, 1};
// This must equal the third cell of kStatementStart, because the column check subtracts it from
// the end column of a measured argument.
constexpr int32_t kStartColumn = 10;

// Locals besides those of the expression fixture: a string, a set, a table.
constexpr const char* kS = "vr[\"s\"](ty[6])";
constexpr const char* kE = "vr[\"e\"](ty[4])";
constexpr const char* kM = "vr[\"m\"](ty[5])";

std::string Cn(int32_t v) { return "cn[" + std::to_string(v) + "](ty[1])"; }
// The negation stays a node around the constant, so Ng(Cn(3)) is a different tree from Cn(-3); the
// noisy trace level is picked by this shape.
std::string Ng(const std::string& x) { return "ng(" + x + ", ty[1])"; }

// Argument chains: none, one, two in source order (the last at the head).
const std::string kNone = "-";
std::string One(const std::string& x) { return "ar(-, " + x + ", -)"; }
std::string Two(const std::string& a, const std::string& b) { return "ar(ar(-, " + a + ", -), " + b + ", -)"; }

// The call statement of the built-in with the number.
std::string Call(int32_t number, const std::string& arguments, const std::string& receivers) {
  // The third part carries the number that picks the built-in. The name f never shows up in the
  // statements written.
  return "fn[\"f\"](" + arguments + ", " + receivers + ", fn[" + std::to_string(number) + "], -)";
}

// ntMagicFn(table, number) on the call; w.tree := the text it should write.
RowCall MagicFn(int32_t number, const std::string& arguments, const std::string& receivers) {
  return [=](Written&) {
    Ref<trees> table = TypeTable();
    // Share hands over a second reference, so the local table is still there for WithTypes,
    // whichever argument is evaluated first.
    return codegen::ntMagicFn(table.Share(), number, WithTypes(Call(number, arguments, receivers), table));
  };
}

// ntflattex(false, any type) on the expression: only its column counts.
RowCall Expression(const std::string& expr) {
  return [=](Written& w) { return Flattex(false, 0, expr)(w); };
}

class BuiltIns : public RulesTest {
 protected:
  void ExpectEnd(const std::string& stmt, const std::string& written, const std::string& message) {
    ExpectStatementEnd(
        stmt,
        [&] {
          // The statement is built over a type table of its own, and the two are returned
          // together, so the types stay alive as long as the caller holds the pair.
          Ref<trees> table = TypeTable();
          Ref<trees> statement = WithTypes(stmt, table);
          return std::make_pair(std::move(table), std::move(statement));
        },
        written, message);
  }
};

TEST_F(BuiltIns, EveryNumberWritesItsStatementAndCountsItsFixedColumns) {
  struct Row {
    int32_t number;
    std::string arguments;
    std::string receivers;
    std::string text;
    // These are the counts added to the layout column, not the length of the text: "Debugging =
    // 3;" has 14 characters and counts 20, and the row that sets NoisyScan to true counts 0.
    int32_t columns;                   // the fixed words, without the ";"
    // A constant printed by a shorter statement is not listed, since the fixed count already
    // covers it: the level 3 of number 99 adds nothing here.
    std::vector<std::string> written;  // the arguments written, whose own columns add
  };
  const std::string i = kI, j = kJ, k = kK, u = kU, p = kP;
  // Constants can pick another statement: 99 with a negated 3 turns NoisyScan on and writes the
  // level as plain 3, and 3 or 93 with 0 writes WriteLx or sWriteLn instead of passing the 0 on.
  // Number 1 has no such case and writes WriteI(0). In the rows that assign to a receiver, the
  // receiver is written first, as the left side.
  const Row table[] = {
      {90, kNone, kNone, "Debugging = 0; NoisyScan = false;", 33, {}},
      {88, kNone, kNone, "OutStatusLog = \"\\n\"; CalledOften();", 50, {}},
      {97, kNone, kNone, "CalledOften();", 14, {}},
      {97, One(i), One(k), "CalledOften();", 14, {}},  // the arguments are not examined
      {99, One(Ng(Cn(3))), kNone, "NoisyScan = true; Debugging = 3;", 0, {}},
      {99, One(Cn(3)), kNone, "Debugging = 3;", 20, {}},
      {96, One(Cn(3)), kNone, "PreMortemLevel = 3;", 20, {}},
      {3, One(Cn(0)), kNone, "WriteLx();", 10, {}},
      {93, One(Cn(0)), kNone, "sWriteLn();", 10, {}},
      {99, One(i), kNone, "Debugging = vri;", 12, {i}},
      {96, One(i), kNone, "PreMortemLevel = vri;", 12, {i}},
      {1, One(i), kNone, "WriteI(vri);", 12, {i}},
      {1, One(Cn(0)), kNone, "WriteI(0);", 12, {Cn(0)}},
      {91, One(i), kNone, "sWriteI(vri);", 12, {i}},
      {3, One(i), kNone, "ok=fnascii(vri);", 12, {i}},
      {3, One(Cn(65)), kNone, "ok=fnascii(65);", 12, {Cn(65)}},
      {93, One(Cn(7)), kNone, "ok=fntrasci(7);", 12, {Cn(7)}},
      {98, kNone, One(k), "vrk = Debugging;", 12, {k}},
      {89, kNone, One(k), "vrk = GetButtons()&31;", 12, {k}},
      {4, Two(i, j), kNone, "ok=fnhexnum(vri,vrj);", 12, {i, j}},
      {4, Two(i, j), One(k), "ok=fnhexnum(vri,vrj);", 12, {i, j}},  // receivers not examined
      {94, Two(i, Cn(2)), kNone, "ok=fntrhexn(vri,2);", 12, {i, Cn(2)}},
      {10, Two(i, j), One(k), "vrk = MIN(vri,vrj);", 9, {k, i, j}},
      {11, Two(i, j), One(k), "vrk = MAX(vri,vrj);", 9, {k, i, j}},
      {22, Two(i, j), One(k), "vrk = (vri) & (vrj);", 9, {k, i, j}},
      {16, One(i), One(kS), "vrs = vri;", 6, {kS, i}},
      {61, One(kS), One(k), "vrk = vrs;", 6, {k, kS}},
      {14, One(i), One(kE), "vre = vri;", 6, {kE, i}},
      {41, One(kE), One(k), "vrk = vre;", 6, {k, kE}},
      {35, One(p), One(kM), "vrm = vrp;", 6, {kM, p}},
      {53, One(kM), One(p), "vrp = vrm;", 6, {p, kM}},
      {31, One(p), One(k), "vrk = treeint(vrp);", 6, {k, p}},
      {36, One(p), One(kS), "vrs = treeint(vrp);", 6, {kS, p}},
      {32, One(p), One(u), "vru = treeint(vrp)!=0;", 6, {u, p}},
      {77, One(i), One(k), "vrk = CompileOption(vri);", 6, {k, i}},
  };
  std::vector<RowCall> calls;
  std::vector<RowCall> measures;
  for (const Row& row : table) {
    calls.push_back(MagicFn(row.number, row.arguments, row.receivers));
    // The measures form one flat list over all rows, read back below through next, which is not
    // reset between rows. Both loops must therefore visit the rows and their arguments in the same
    // order.
    for (const std::string& expr : row.written) measures.push_back(Expression(expr));
  }
  std::vector<Written> written = WriteEach(calls, kStatementStart);
  // The arguments are measured from the same start as the statements, so the width of one is its
  // end column less 10.
  std::vector<Written> measured = WriteEach(measures, kStatementStart);
  size_t next = 0;
  for (size_t r = 0; r < std::size(table); ++r) {
    const Row& row = table[r];
    int32_t arguments = 0;
    for (size_t a = 0; a < row.written.size(); ++a) arguments += measured[next++].cells[2] - kStartColumn;
    EXPECT_TRUE(written[r].ok) << row.number << " " << row.text;
    EXPECT_EQ(written[r].text, row.text) << row.number;
    // The last 1 is the semicolon. For number 97 without arguments the sum is 10 + 14 + 0 + 1 =
    // 25.
    EXPECT_EQ(written[r].cells[2], kStartColumn + row.columns + arguments + 1) << row.number << " " << row.text;
  }
}

TEST_F(BuiltIns, AnArgumentWrittenWithoutAnOpeningIsPrecededByABlankWhenOneIsNeeded) {
  // Only the last cell differs from kStatementStart: 0 says that a blank is still due before the
  // next word.
  constexpr LayoutCells kBlankNeeded = {0, 0, 10, 0, 2, 0};
  ExpectTexts(
      {
          {"a trace level", [](Written& w) {
             // One of the two blanks belongs to the fixed words, the other is written by the
             // expression because the layout asks for it.
             w.tree = "Debugging =  vri;";
             return MagicFn(99, One(kI), kNone)(w);
           }},
          {"a negated level that is not the trace level is an expression",
           [](Written& w) {
             // The same argument under 99 would pick the NoisyScan statement; under 96 it is
             // written as an ordinary expression in parentheses.
             w.tree = "PreMortemLevel = -(3);";
             return MagicFn(96, One(Ng(Cn(3))), kNone)(w);
           }},
          {"a reader's receiver", [](Written& w) {
             // The receiver is the first thing written here, so the blank that is due lands at the
             // very start of the statement.
             w.tree = " vrk = Debugging;";
             return MagicFn(98, kNone, One(kK))(w);
           }},
          {"a writer opens its parenthesis", [](Written& w) {
             w.tree = "WriteI(vri);";
             return MagicFn(1, One(kI), kNone)(w);
           }},
      },
      kBlankNeeded);
}

TEST_F(BuiltIns, ANumberWithAnArgumentShapeOfNoGroupFailsHavingWrittenNothing) {
  struct Row {
    int32_t number;
    std::string arguments;
    std::string receivers;
  };
  const std::string i = kI, j = kJ, k = kK;
  // Where a group looks at a side, the number of links must match exactly: 22 fails with two
  // receivers and 10 with none, although 4 accepts a receiver without looking at it. The numbers 0
  // and 42 belong to no group, whatever their arguments.
  const Row table[] = {
      {42, kNone, kNone},                      // no row
      {0, One(i), kNone},                      // no row
      {1, kNone, kNone},                       // one argument wanted
      {1, One(i), One(k)},                     // and no receiver
      {99, Two(i, j), kNone},                  // a level takes one argument
      {98, One(i), One(k)},                    // a reader takes no argument
      {98, kNone, Two(j, k)},                  // and one receiver
      {4, One(i), kNone},                      // two arguments wanted
      {94, "ar(ar(ar(-, " + i + ", -), " + j + ", -), " + k + ", -)", kNone},  // not three
      {10, Two(i, j), kNone},                  // a receiver wanted
      {22, Two(i, j), Two(j, k)},              // one receiver
      {16, Two(i, j), One(kS)},                // one argument
      {77, One(i), kNone},                     // a receiver
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) calls.push_back(MagicFn(row.number, row.arguments, row.receivers));
  // A subject that is no call fits no group, even a fixed statement's.
  calls.push_back([](Written&) { return codegen::ntMagicFn(TypeTable(), 90, ReadTree("nt[\"f\"](-, -, fn[90], -)")); });
  std::vector<Written> written = WriteEach(calls, kStatementStart);
  // There is one result more than the table has rows, from the call added after the loop, so
  // failures are labelled by index and not by a row of the table.
  for (size_t r = 0; r < written.size(); ++r) {
    EXPECT_FALSE(written[r].ok) << r;
    EXPECT_EQ(written[r].text, "") << r;
    // All the cells are compared, so a failing call may not move the column, change the indent or
    // touch either flag.
    EXPECT_EQ(written[r].cells, kStatementStart) << r;
  }
}

TEST_F(BuiltIns, ACallIsAStatementOfItsOwnLine) {
  ExpectTexts({
      {"a writer", Flatten(Call(1, One(Cn(5)), kNone), StatementLine("WriteI(5);"), kBlockTop, kIndent)},
      {"a fixed statement", Flatten(Call(97, kNone, kNone), StatementLine("CalledOften();"), kBlockTop, kIndent)},
  });
}

TEST_F(BuiltIns, ACallOfNoRowIsNotABuiltInCall) {
  // A built-in call is an fn whose third part is an fn with a number above 0. The rows break this
  // in turn: the numbers 0 and -3, no third part, an nt in its place, and an nt as the call
  // itself.
  const char* statements[] = {
      "fn[\"f\"](-, -, fn[0], -)",   // a library function's entry
      "fn[\"f\"](-, -, fn[-3], -)",
      "fn[\"f\"](-, -, -, -)",
      "fn[\"f\"](-, -, nt[90], -)",
      "nt[\"f\"](-, -, fn[90], -)",
  };
  std::vector<RowCall> calls;
  for (const char* stmt : statements) {
    // FlatBuiltinCall is called directly, so a refusal shows up as a plain false. The FlattenCall
    // is built from locals of this lambda, which outlive it.
    calls.push_back([=](Written&) {
      int32_t number = 0;
      NtFrame nt(NtName("ntcase", 500), NoMessages);
      Ref<trees> table = TypeTable();
      // These statements name no types, so the tree needs no WithTypes, unlike the calls built by
      // MagicFn.
      Ref<trees> statement = ReadTree(stmt);
      codegen::FlattenCall call{table, kBlockTop, kIndent, statement, number, nt};
      nt.ok = codegen::FlatBuiltinCall(call);
      return nt.Exit();
    });
  }
  std::vector<Written> written = WriteEach(calls, kBodyStart);
  for (size_t r = 0; r < written.size(); ++r) {
    EXPECT_FALSE(written[r].ok) << statements[r];
    EXPECT_EQ(written[r].text, "") << statements[r];
    EXPECT_EQ(written[r].cells, kBodyStart) << statements[r];
  }
}

TEST_F(BuiltIns, ACallThatFitsNoGroupEndsTheCompileWithItsNumber) {
  // A number above 0 that has no row is not refused like 0 or -3: it is taken for a built-in, and
  // when no group fits, the compile ends with nothing written. The message repeats the number from
  // the third part of the call.
  ExpectEnd(Call(42, kNone, kNone), "", "Invalid magic function #42");
  ExpectEnd(Call(1, One(kI), One(kK)), "", "Invalid magic function #1");
  ExpectEnd(Call(10, Two(kI, kJ), kNone), "", "Invalid magic function #10");
}

TEST_F(BuiltIns, AnArgumentOfTheWrongTypeIsReportedByTheExpressionWriter) {
  // A tree stands where number 1 wants an int, and below an int where number 31 wants a tree. The
  // mismatch is found while the argument is being written, so the fixed words before it, and for
  // 31 the receiver, are already out.
  ExpectEnd(Call(1, One(kP), kNone), "WriteI(", "identifier type mismatch");
  ExpectEnd(Call(31, One(kI), One(kK)), "vrk = treeint(", "identifier type mismatch");
}

TEST_F(BuiltIns, AnArgumentThatFillsVariablesEndsTheCompileWithItsGroupsCode) {
  // An int that fills h, and a tree that does.
  const std::string fills_int = std::string("nn(") + kFillsH + ", ty[2], ty[1])";
  // The two types in nn are the one converted from and the one converted to: 2 to 1 writes boolint
  // around the test, 2 to 3 writes booltree.
  const std::string fills_tree = std::string("nn(") + kFillsH + ", ty[2], ty[3])";
  const std::string h_int = "boolint(treeparx(thetree,9,7,vrh_))";
  const std::string h_tree = "booltree(treeparx(thetree,9,7,vrh_))";
  struct Row {
    std::string stmt;
    std::string written;
    const char* message;
  };
  // The written text shows how far a group gets before it ends the compile: 84 and 85 after the
  // semicolon, 86 and 87 after the closing parenthesis, 89 right after the expression. In the row
  // with 86 the first argument fills h and vrj is still written, so that group ends only after
  // both arguments.
  const Row table[] = {
      {Call(31, One(fills_tree), One(kK)), "vrk = treeint(" + h_tree + ");", "OopsFail !84"},
      {Call(22, Two(kI, fills_int), One(kK)), "vrk = (vri) & (" + h_int + ");", "OopsFail !85"},
      {Call(4, Two(fills_int, kJ), kNone), "ok=fnhexnum(" + h_int + ",vrj)", "OopsFail !86"},
      {Call(3, One(fills_int), kNone), "ok=fnascii(" + h_int + ")", "OopsFail !87"},
      {Call(99, One(fills_int), kNone), "Debugging = " + h_int, "OopsFail !89"},
  };
  for (const Row& row : table) ExpectEnd(row.stmt, row.written, row.message);
}

}  // namespace
}  // namespace mox::testing
