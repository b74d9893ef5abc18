// The actual arguments of generated calls: inherited arguments written as
// expressions and receivers as their holders, commas and line folds between
// them, the after-call statements the receivers give and their fetches,
// tokens with receivers, and the internal failure of an argument that fills
// variables.
#include "compiler/codegen/rules/call_arguments.h"

#include <string>
#include <utility>
#include <vector>

#include "tests/codegen/expr_fixture.h"
#include "tests/codegen/rules_fixture.h"

namespace mox::testing {
namespace {

using codegen::kBlockAlt;
using codegen::kBlockList;
using codegen::kBlockTop;

// The argument link ar(previous, argument, type).
std::string Ar(const std::string& previous, const std::string& argument, const std::string& type = "ty[1]") {
  // Chains grow outwards: Ar(Ar("-", x), y) has y at its head, yet the generated call lists x
  // first.
  return "ar(" + previous + ", " + argument + ", " + type + ")";
}

constexpr const char* kE = "vr[\"e\"](ty[1])";
constexpr const char* kV = "vr[\"v\"](ty[1])";
// A receiver t that is compared with the bound x after the call.
constexpr const char* kComparing = "ca(vr[\"t\"](ty[1]), mt(eq(vr[\"x\"](ty[1]), vr[\"t\"](ty[1])), -))";
// This is the second half of kComparing, kept apart for the expected after-call trees; the two
// have to change together.
constexpr const char* kComparison = "mt(eq(vr[\"x\"](ty[1]), vr[\"t\"](ty[1])), -)";

// ntdoargs(table, mode, written) on the chain: w.tree the after-call
// statements, w.out the count.
RowCall DoArgs(int32_t mode, bool written, std::string chain) {
  // Mode 1 writes receivers as holders, with an underscore after the name; 0 and -1 write
  // inherited arguments as expressions. With written true something already stands in the list, so
  // the first argument gets a comma before it.
  return [=](Written& w) {
    Ref<trees> table = TypeTable();
    LocalBool written_out;
    LocalTree after;
    LocalInt count;
    bool ok = codegen::ntdoargs(table.Share(), mode, written, nullptr, &written_out, &after, &count,
                                WithTypes(chain, table));
    // The after-call tree is a local of this call, so its text is taken before the call returns; a
    // chain that gives no statements reads as "-".
    w.tree = TreeText(after.get());
    w.out = count.value;
    return ok;
  };
}

class CallArguments : public RulesTest {
 protected:
  // The statement flattened in an error clause, where a call has no exit
  // glue of its own.
  static RowCall InClause(std::string stmt, std::string expected) {
    return Flatten(std::move(stmt), std::move(expected), kBlockList, 0, kNoCompanion);
  }
};

// X(e) with the receiver v: the call, then v fetched from its holder after
// success, and the glue of each place the call stands in.
TEST_F(CallArguments, OneArgumentAndOneReceiverInEachPlace) {
  const std::string call = "nt[\"X\"](" + Ar("-", kE) + ", " + Ar("-", kV) + ", -, -)";
  // e is passed as its value vre, v as its holder vrv_. The copy into vrv stands under if (ok), so
  // v keeps its old value when the call fails. In the alternation the break comes after the fetch;
  // placed before it, it would leave the loop with v not yet filled.
  ExpectTexts({
      {"at the top level",
       Flatten(call,
               "\n ok=ntX(vre,vrv_); if (ok) {"
               "\n   vrv=vrv_.x;}~if"
               "\n else if (X_err(errnx)) {}")},
      {"in an alternation the else branch holds the alternative's exit glue",
       Flatten(call,
               "\n  ok=ntX(vre,vrv_); if (ok) {"
               "\n    vrv=vrv_.x; break;}~if"
               "\n  else {"
               "\n   ok=X_err(errnx); errnx=0;"
               "\n   if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');}~else ",
               kBlockAlt, 1)},
      {"in an error clause there is no else branch",
       Flatten(call,
               "\n ok=ntX(vre,vrv_); if (ok) {"
               "\n   vrv=vrv_.x;}~if"
               "\n ",
               kBlockList, 0, kNoCompanion)},
  });
}

TEST_F(CallArguments, ArgumentListsOfCalls) {
  const std::string x = "vr[\"x\"](ty[1])", y = "vr[\"y\"](ty[1])", z = "vr[\"z\"](ty[1])";
  const std::string xyz = Ar(Ar(Ar("-", x), y), z);
  const std::string p = "vr[\"p\"](ty[3])", q = "vr[\"q\"](ty[2])";
  const std::string s = "vr[\"s\"](ty[3])";
  // The type of a constant decides its form: cn[1] of type 2 is written true, cn[2] of type 1 is
  // written 2. A receiver of type 3 is exchanged with its holder by _XCH_ instead of assigned, on
  // a line one column further left. The subject of a transformer follows a comma and a blank only
  // when an argument or a receiver stands before it.
  ExpectTexts({
          {"no arguments: nothing between the parentheses", InClause("fn[\"f\"]", "\n ok=fnf();")},
          {"receivers only start without a comma",
           InClause("nt[\"A\"](-, " + Ar("-", kV) + ", -, -)", "\n ok=ntA(vrv_); if (ok) {\n   vrv=vrv_.x;}~if\n ")},
          {"inherited arguments in their order",
           InClause("fn[\"f\"](" + xyz + ", -, -, -)", "\n ok=fnf(vrx,vry,vrz);")},
          {"an argument of any expression, typed as its attribute",
           InClause("nt[\"A\"](" + Ar(Ar("-", "cn[1](ty[2])", "ty[2]"), "ad(" + x + ", cn[2](ty[1]))") + ", -, -, -)",
                   "\n ok=ntA(true,(vrx)+(2));")},
          {"receivers fetched in their order, a tree exchanged",
           InClause("nt[\"A\"](-, " + Ar(Ar("-", p, "ty[3]"), q, "ty[2]") + ", -, -)",
                   "\n ok=ntA(vrp_,vrq_); if (ok) {\n  _XCH_(vrp,vrp_.x);\n   vrq=vrq_.x;}~if\n ")},
          {"a transformer without arguments: the subject right after the parenthesis",
           InClause("nt[\"T\"](-, -, " + s + ", -)", "\n ok=ntT(vrs);")},
          {"a transformer with one argument: a comma before the subject",
           InClause("nt[\"T\"](" + Ar("-", x) + ", -, " + s + ", -)", "\n ok=ntT(vrx, vrs);")},
          {"a transformer with a receiver: a comma before the subject",
           InClause("nt[\"T\"](-, " + Ar("-", kV) + ", " + s + ", -)",
                   "\n ok=ntT(vrv_, vrs); if (ok) {\n   vrv=vrv_.x;}~if\n ")},
          {"a receiver typed in place, its name an int leaf",
           InClause("nt[\"A\"](-, " + Ar("-", "vr[<v>](ty[1])") + ", -, -)",
                    "\n ok=ntA(vrv_); if (ok) {\n   vrv=vrv_.x;}~if\n ")},
          {"a library function's receiver after its inherited argument",
           InClause("fn[\"f\"](" + Ar("-", x) + ", " + Ar("-", kV) + ", -, -)",
                   "\n ok=fnf(vrx,vrv_); if (ok) {\n   vrv=vrv_.x;}~if\n ")},
  });
}

// The line folds before an argument after a comma, at indent 2: the comma
// stays on the old line, the argument goes on at indent 3 after the blank
// every item gets at the start of a continuation line.
TEST_F(CallArguments, LongListsFoldBeforeAnArgument) {
  struct Row {
    const char* what;
    // The column before the comma is written; the comma itself adds 1 before the fold is decided.
    int32_t column;
    int32_t mode;
    const char* argument;
    const char* text;
  } rows[] = {
      {"an inherited argument at 61 after its comma still fits", 60, 0, kE, ", vre"},
      {"an inherited argument folds once the column after the comma passes 61", 61, 0, kE, ",\n     vre"},
      {"a receiver of 3 columns at 74 after its comma still fits", 73, 1, kV, ", vrv_"},
      {"a receiver folds once the column after the comma plus its name passes 77", 74, 1, kV, ",\n     vrv_"},
      {"a receiver of 6 columns folds from 72 after its comma", 71, 1, "vr[\"long\"](ty[1])", ",\n     vrlong_"},
  };
  for (const Row& row : rows) {
    // For an inherited argument only the column after the comma counts: 60 + 1 = 61 stays, 61 + 1
    // = 62 folds. For a receiver the name is added, without its underscore: 73 + 1 + 3 = 77 stays,
    // 74 + 1 + 3 = 78 folds, and vrlong folds at 71 + 1 + 6 = 78.
    std::vector<Written> written =
        WriteEach({DoArgs(row.mode, true, Ar("-", row.argument))}, LayoutCells{0, 0, row.column, 0, 2, 0});
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(written[0].ok) << row.what;
    EXPECT_EQ(written[0].text, row.text) << row.what;
  }
}

TEST_F(CallArguments, ReceiversGiveTheAfterCallStatementsInTheirOrder) {
  const std::string p = "vr[\"p\"](ty[1])", q = "vr[\"q\"](ty[1])";
  const std::string pattern = "ca(vr[\"u\"](ty[3]), mt(ft(-, -, -), -))";
  struct Row {
    const char* what;
    int32_t mode;
    std::string chain;
    std::string text;
    // The expected after-call tree. It nests to the left, so the first receiver sits deepest and
    // its fetch comes first. Plain receivers are joined by do. A receiver with a pattern adds its
    // fetch and then its match, each under a ca; a comparing receiver gives a no when it comes
    // first, but two ca links when it follows another.
    std::string after;
    // The count is of links in the chain: a pattern or comparison does not raise it, and inherited
    // arguments are counted though they add no statements.
    int32_t count;
  } rows[] = {
      {"an empty chain", 1, "-", "", "-", 0},
      {"two plain receivers, p first", 1, Ar(Ar("-", p), q), "vrp_,vrq_",
       "do(do(-, ag(" + p + ")), ag(" + q + "))", 2},
      {"a receiver with a pattern", 1, Ar("-", pattern, "ty[3]"), "vru_",
       "ca(ca(-, ag(vr[\"u\"](ty[3]))), mt(ft(-, -, -), -))", 1},
      {"a first receiver that compares", 1, Ar("-", kComparing), "vrt_",
       "no(ag(vr[\"t\"](ty[1])), " + std::string(kComparison) + ")", 1},
      {"a comparing receiver in second place", 1, Ar(Ar("-", p), kComparing), "vrp_,vrt_",
       "ca(ca(do(-, ag(" + p + ")), ag(vr[\"t\"](ty[1]))), " + kComparison + ")", 2},
      {"receivers of every variable kind", 1,
       Ar(Ar(Ar("-", "gl[\"g\"](ty[1])"), "at[\"a\"](-, -, ty[1])"), "tv[4](ty[1])"), "glg_,ata_,tv4_",
       "do(do(do(-, ag(gl[\"g\"](ty[1]))), ag(at[\"a\"](-, -, ty[1]))), ag(tv[4](ty[1])))", 3},
      {"inherited arguments add no statements", -1, Ar(Ar("-", p), q), "vrp,vrq", "-", 2},
  };
  for (const Row& row : rows) {
    // The last cell is 1 here, no blank needed, so names follow the commas directly; in the
    // folding test it is 0 and a blank comes between. Passing false for written keeps the list
    // from opening with a comma.
    std::vector<Written> written = WriteEach({DoArgs(row.mode, false, row.chain)}, LayoutCells{0, 0, 20, 0, 1, 1});
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(written[0].ok) << row.what;
    EXPECT_EQ(written[0].text, row.text) << row.what;
    EXPECT_EQ(written[0].tree, row.after) << row.what;
    EXPECT_EQ(written[0].out, row.count) << row.what;
  }
}

TEST_F(CallArguments, ChainsOfAnotherShapeFail) {
  std::vector<Written> written = WriteEach({
      DoArgs(1, false, Ar("-", kV, "-")),                  // no type
      DoArgs(0, false, "no(-, " + std::string(kE) + ")"),  // not a chain
      DoArgs(1, false, Ar("-", "cn[1](ty[1])")),           // a receiver that is no variable
  });
  // Only the failure is checked; the text that was written before it serves as the label.
  for (const Written& row : written) EXPECT_FALSE(row.ok) << row.text;
}

TEST_F(CallArguments, TokensWithReceivers) {
  const std::string receivers = Ar(Ar("-", "vr[\"a\"](ty[1])"), "vr[\"b\"](ty[3])", "ty[3]");
  // A token with receivers calls a routine with the code in its name, MachTok5, instead of passing
  // the code to MatchToken. The name in the second part becomes a comment between the closing
  // parenthesis and the if; with "-" there it is left out.
  ExpectTexts({
      {"two holders, then both fetched, the token's name as comment",
       Flatten("tk[5](" + receivers + ", nn[<ID>])",
               "\n ok=MachTok5(vra_,vrb_); /* \"ID\" */ if (ok) {"
               "\n   vra=vra_.x;"
               "\n  _XCH_(vrb,vrb_.x);}~if"
               "\n else if (X_err(errnx)) {}")},
      {"in an alternation", Flatten("tk[5](" + Ar("-", kV) + ", -)",
                                    "\n  ok=MachTok5(vrv_); if (ok) {"
                                    "\n    vrv=vrv_.x; break;}~if"
                                    "\n  else {"
                                    "\n   ok=X_err(errnx); errnx=0;"
                                    "\n   if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');}~else ",
                                    kBlockAlt, 1)},
  });
}

TEST_F(CallArguments, TheCopyBackOfAnAttributeTestsItsHolderOutsideScannerActions) {
  const char* attribute = "ag(at[\"z\"](-, -, ty[2]))";
  // The test keeps the copy from reading x through a null holder. In a scanner action the
  // attribute is copied without it, and so is the local in the third row.
  ExpectTexts({
      {"in a rule body", Flatten(attribute, "\n   if (atz_!=null) atz=atz_.x;", kBlockTop, 2)},
      {"in a scanner action", Flatten(attribute, "\n    atz=atz_.x;", kBlockList, 2, "@-3:0[no](@-5:0[er])")},
      {"a local in a scanner action", Flatten("ag(vr[\"v\"](ty[1]))", "\n    vrv=vrv_.x;", kBlockList, 2,
                                              "@-3:0[no](@-5:0[er])")},
  });
}

TEST_F(CallArguments, AnInheritedArgumentThatFillsVariablesEndsTheCompile) {
  // The first argument is harmless and the second fills h, so the output can show how much of the
  // list is written before the compile ends.
  const std::string call = "nt[\"A\"](" + Ar(Ar("-", kE), kFillsH, "ty[2]") + ", -, -, -)";
  alerts_shown.clear();  // the runner reports the first alert of the test
  KitRun run = Run([&] {
    SetLayout(kInCompanion);
    return codegen::ntflatten(ReadTree(kNoCompanion), kBlockList, 0, ReadTree(call));
  });
  // The flattening must not come back at all, which is different from returning false as the
  // malformed chains above do.
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "OopsFail !96");
  // The last parenthesis closes treeparx, not the call: the argument is written in full, then the
  // compile ends before the list of ntA is closed, and the message follows on a line of its own.
  EXPECT_EQ(run.output, "ok=ntA(vre, treeparx(thetree,9,7,vrh_)\nOopsFail !96");
}

}  // namespace
}  // namespace mox::testing
