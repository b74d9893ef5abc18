// Tree-pattern statements: chains of tree-path tests joined by ft nodes,
// eq steps, constants and conditions, written as "ok=" / "if (ok) ok="
// tests, with the variables they fill fetched after the chain or, before
// an eq step, between the two steps.
#include <iterator>
#include <string>
#include <vector>

#include "compiler/codegen/rules/tree_statements.h"
#include "tests/codegen/expr_fixture.h"
#include "tests/codegen/rules_fixture.h"

namespace mox::testing {
namespace {

using codegen::kBlockAlt;
using codegen::kBlockSeq;
using codegen::kBlockTop;
using TreeStatements = RulesTest;

// Tests of the subject: one of a node code without binding, one that fills
// v through its holder.
constexpr const char* kCodeTest = "rt(-, 9, 7, -, -, -)";
constexpr const char* kFillsV = "rt(-, 1, 0, vr[\"v\"](ty[3]), -, -)";

std::string Ft(const std::string& first, const std::string& second) { return "ft(" + first + ", " + second + ", -)"; }
std::string FillsVar(const std::string& name, int path) {
  return "rt(-, " + std::to_string(path) + ", 0, vr[\"" + name + "\"](ty[3]), -, -)";
}

// The chain of two tests as a match statement, under each kind of block
// around it: the fetch of v after the whole chain, then the exit glue.
TEST_F(TreeStatements, AMatchOverAChainFetchesItsVariableAfterTheChain) {
  const std::string match = "mt(" + Ft(kCodeTest, kFillsV) + ", -)";
  const std::string chain =
      "\n  ok=treeparx(thetree,9,7,t0_);"
      "\n  if (ok) ok=treeparx(thetree,1,0,vrv_);";
  ExpectTexts({
      {"in a sequence",
       Flatten(match, chain + "\n  if (ok) {\n   _XCH_(vrv,vrv_.x);}~if\n  else if (X_err(errnx)) break;", kBlockSeq,
               1)},
      {"in an alternation",
       Flatten(match,
               chain + "\n  if (ok) {\n   _XCH_(vrv,vrv_.x);}~if\n  if (ok) break;  ok=X_err(errnx); errnx=0;"
                       "\n  if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');",
               kBlockAlt, 1)},
      {"at the top level",
       Flatten(match, chain + "\n  if (ok) {\n   _XCH_(vrv,vrv_.x);}~if\n  else ok=X_err(errnx)&&ok;", kBlockTop, 1)},
  });
}

// ntflattree alone on one pattern: the text, the variables handed back
// and the ok-test flag after it, from the flag 0.
TEST_F(TreeStatements, EachKindOfStepWritesItsTestAndListsItsVariables) {
  struct Row {
    const char* what;
    std::string pattern;
    bool later;
    std::string text;
    const char* vars;
    int32_t flag;
  };
  const Row rows[] = {
      {"a pattern naming only the subject binds it", "rt(-, 0, 0, vr[\"x\"](ty[3]), -, -)", false,
       "\n  vrx=thetree;", "-", 0},
      {"a later binding is guarded", "rt(-, 0, 0, vr[\"x\"](ty[3]), -, -)", true, "\n  if (ok) vrx=thetree;", "-",
       0},
      {"a named subject with no path is tested", "rt(vr[\"s\"](ty[3]), 0, 0, vr[\"x\"](ty[3]), -, -)", false,
       "\n  ok=treeparx(vrs,0,0,vrx_);", "vt(-, vr[\"x\"](ty[3]))", 1},
      {"three tests", Ft(kCodeTest, Ft("rt(-, 1, 0, -, -, -)", "rt(-, 2, 0, -, -, -)")), false,
       "\n  ok=treeparx(thetree,9,7,t0_);\n  if (ok) ok=treeparx(thetree,1,0,t0_);"
       "\n  if (ok) ok=treeparx(thetree,2,0,t0_);",
       "-", 1},
      {"a chain as a later step", Ft(kCodeTest, kFillsV), true,
       "\n  if (ok) ok=treeparx(thetree,9,7,t0_);\n  if (ok) ok=treeparx(thetree,1,0,vrv_);",
       "vt(-, vr[\"v\"](ty[3]))", 1},
      {"a constant true writes nothing", "cn[1](ty[2])", false, "", "-", 0},
      {"a later constant true writes nothing", "cn[1](ty[2])", true, "", "-", 0},
      {"any other constant is a condition", "cn[0](ty[2])", false, "\n  ok=false;", "-", 1},
      {"a later condition", "cn[0](ty[2])", true, "\n  if (ok) ok=false;", "-", 1},
      {"a condition on a variable", "vr[\"u\"](ty[2])", false, "\n  ok=vru;", "-", 1},
      {"an empty pattern", "-", true, "", "-", 0},
      {"a second step of none drops the first step's variables", Ft(kFillsV, "-"), false,
       "\n  ok=treeparx(thetree,1,0,vrv_);", "-", 1},
      {"a constant true second step keeps them", Ft(kFillsV, "cn[1](ty[2])"), false,
       "\n  ok=treeparx(thetree,1,0,vrv_);", "vt(-, vr[\"v\"](ty[3]))", 1},
      {"a binding before a test", Ft("rt(-, 0, 0, vr[\"x\"](ty[3]), -, -)", kCodeTest), false,
       "\n  vrx=thetree;\n  if (ok) ok=treeparx(thetree,9,7,t0_);", "-", 1},
      {"the halves of a pair come back exchanged", Ft(Ft(FillsVar("a", 1), FillsVar("b", 2)), kCodeTest), false,
       "\n  ok=treeparx(thetree,1,0,vra_);\n  if (ok) ok=treeparx(thetree,2,0,vrb_);"
       "\n  if (ok) ok=treeparx(thetree,9,7,t0_);",
       "vt(vt(-, vr[\"b\"](ty[3])), vt(-, vr[\"a\"](ty[3])))", 1},
      {"the last step's variables are not exchanged", Ft(kCodeTest, Ft(FillsVar("a", 1), FillsVar("b", 2))), false,
       "\n  ok=treeparx(thetree,9,7,t0_);\n  if (ok) ok=treeparx(thetree,1,0,vra_);"
       "\n  if (ok) ok=treeparx(thetree,2,0,vrb_);",
       "vt(vt(-, vr[\"a\"](ty[3])), vt(-, vr[\"b\"](ty[3])))", 1},
  };
  std::vector<RowCall> calls;
  for (const Row& row : rows) {
    calls.push_back([&row](Written& w) {
      LocalTree vars;
      bool ok = codegen::ntflattree(ReadTree(kCompanionX), kBlockSeq, 1, row.later, nullptr, &vars,
                                    ReadTree(row.pattern));
      w.tree = TreeText(vars.get());
      return ok;
    });
  }
  std::vector<Written> written = WriteEach(calls, kBodyStart);
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_TRUE(written[i].ok) << rows[i].what;
    EXPECT_EQ(written[i].text, rows[i].text) << rows[i].what;
    EXPECT_EQ(written[i].tree, rows[i].vars) << rows[i].what;
    EXPECT_EQ(written[i].cells[3], rows[i].flag) << rows[i].what;
  }
}

// Statements the pattern writer writes through ntflatten, with the exit
// glue of ntflatpost after them.
TEST_F(TreeStatements, PatternStatementsEndWithTheirExitGlue) {
  ExpectTexts({
      // The pair comes back exchanged and the fetch takes the second half first:
      // the variables are fetched in the order of their tests.
      {"a bare chain fetches in the order of its tests",
       Flatten(Ft(Ft(FillsVar("a", 1), FillsVar("b", 2)), kCodeTest),
               "\n  ok=treeparx(thetree,1,0,vra_);\n  if (ok) ok=treeparx(thetree,2,0,vrb_);"
               "\n  if (ok) ok=treeparx(thetree,9,7,t0_);"
               "\n  if (ok) {\n   _XCH_(vra,vra_.x);\n   _XCH_(vrb,vrb_.x);}~if\n  else if (X_err(errnx)) break;",
               kBlockSeq, 1)},
      {"a match over one test", Flatten("mt(" + std::string(kFillsV) + ", -)",
                                        "\n  ok=treeparx(thetree,1,0,vrv_);"
                                        "\n  if (ok) {\n   _XCH_(vrv,vrv_.x);}~if\n  else if (X_err(errnx)) break;",
                                        kBlockSeq, 1)},
      {"a match over a condition", Flatten("mt(vr[\"u\"](ty[2]), -)",
                                           "\n  ok=vru;\n  if (!ok) if (X_err(errnx)) break;", kBlockSeq, 1)},
      {"a bare condition in a sequence",
       Flatten("vr[\"u\"](ty[2])", "\n  ok=vru;\n  if (!ok) if (X_err(errnx)) break;", kBlockSeq, 1)},
      {"a bare condition at the top level",
       Flatten("vr[\"u\"](ty[2])", "\n  ok=vru;\n  if (!ok) if (X_err(errnx)) {}", kBlockTop, 1)},
      {"a bare condition in an alternation",
       Flatten("vr[\"u\"](ty[2])",
               "\n  ok=vru;\n  if (ok) break;  ok=X_err(errnx); errnx=0;"
               "\n  if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');",
               kBlockAlt, 1)},
      {"a binding cannot fail: the glue writes only its line break",
       Flatten("rt(-, 0, 0, vr[\"x\"](ty[3]), -, -)", "\n  vrx=thetree;\n  ", kBlockSeq, 1)},
  });
}

// A flatten call under the table of types with the error-call context of
// kCompanionX, its trees sharing the table's types.
RowCall Typed(std::string stmt, std::string expected, int32_t outer = kBlockSeq, int32_t indent = 1) {
  return [=](Written& w) {
    w.tree = expected;
    LocalTree table;
    fnlxinto(-5, TypeTable(), ReadTree("er[\"X\"]"), 0, &table);
    return codegen::ntflatten(table.Share(), outer, indent, WithTypes(stmt, table.Share()));
  };
}

// A name bound again: the step before fills a temporary, which is fetched
// once per variable of that step before the comparison, each fetch
// followed by the exit glue; the first glue clears the ok-test flag, so
// the second writes nothing. A variable of the chain that an eq step
// compares leaves its holder before that step. The types are the table's,
// as the front end shares them, so two trees compare with comparetree.
TEST_F(TreeStatements, AnEqStepFetchesTheTemporaryBeforeTheComparison) {
  const std::string fills_tv = "rt(-, 2, 0, tv[4](ty[3]), -, -)";
  const std::string eq = "eq(vr[\"a\"](ty[3]), tv[4](ty[3]))";
  const std::string fetch = "\n  _XCH_(tv4,tv4_.x);";
  const std::string glue = "\n  if (!ok) if (X_err(errnx)) break;";
  const std::string compare = "\n  if (ok) ok=comparetree(vra,tv4);";
  auto typed = [](std::string stmt, std::string expected) { return Typed(std::move(stmt), std::move(expected)); };
  ExpectTexts({
      {"after a step that filled the temporary",
       typed(Ft(fills_tv, eq), "\n  ok=treeparx(thetree,2,0,tv4_);" + fetch + glue + compare + glue)},
      {"after a step that filled two variables",
       typed(Ft(Ft(FillsVar("b", 1), fills_tv), eq), "\n  ok=treeparx(thetree,1,0,vrb_);"
                                                     "\n  if (ok) ok=treeparx(thetree,2,0,tv4_);" +
                                                         fetch + glue + fetch + compare + glue)},
      // The compared variable is fetched before the comparison reads it.
      {"a name bound twice in one chain",
       typed(Ft(Ft(kCodeTest, FillsVar("a", 1)), Ft(fills_tv, eq)),
             "\n  ok=treeparx(thetree,9,7,t0_);\n  if (ok) ok=treeparx(thetree,1,0,vra_);"
             "\n  if (ok) {\n   _XCH_(vra,vra_.x);}~if\n  if (ok) ok=treeparx(thetree,2,0,tv4_);" +
                 fetch + glue + compare + glue)},
      {"a name compared in a deeper step",
       typed(Ft(FillsVar("a", 1), Ft(kCodeTest, Ft(fills_tv, eq))),
             "\n  ok=treeparx(thetree,1,0,vra_);\n  if (ok) {\n   _XCH_(vra,vra_.x);}~if"
             "\n  if (ok) ok=treeparx(thetree,9,7,t0_);\n  if (ok) ok=treeparx(thetree,2,0,tv4_);" +
                 fetch + glue + compare + glue)},
      {"another name stays listed for the end",
       typed(Ft(FillsVar("b", 1), Ft(fills_tv, eq)),
             "\n  ok=treeparx(thetree,1,0,vrb_);\n  if (ok) ok=treeparx(thetree,2,0,tv4_);" + fetch + glue +
                 compare + "\n  if (ok) {\n   _XCH_(vrb,vrb_.x);}~if\n  else if (X_err(errnx)) break;")},
  });
}

// Receivers of a call with a pattern or a comparison: after a successful
// call the receiver is fetched, then its pattern or comparison is tested
// among the after-call statements, with their own exit glue.
TEST_F(TreeStatements, ReceiversWithPatternsAndComparisons) {
  auto ar = [](const std::string& previous, const std::string& receiver, const char* type) {
    return "ar(" + previous + ", " + receiver + ", " + type + ")";
  };
  const std::string u = "vr[\"u\"](ty[3])", tv = "tv[2](ty[3])", p = "vr[\"p\"](ty[1])";
  const std::string named =
      "ca(" + u + ", mt(" + Ft("rt(" + u + ", 9, 7, -, -, -)", "rt(" + u + ", 1, 0, vr[\"w\"](ty[3]), -, -)") + ", -))";
  const std::string bare = "ca(" + tv + ", mt(rt(" + tv + ", 9, 7, -, -, -), -))";
  const std::string comparing = "ca(vr[\"t\"](ty[1]), mt(eq(vr[\"x\"](ty[1]), vr[\"t\"](ty[1])), -))";
  const std::string seq_exit = "\n  if (!ok) if (X_err(errnx)) break;}~if\n else if (X_err(errnx)) {}";
  ExpectTexts({
      {"a named receiver with a pattern",
       Typed("nt[\"A\"](-, " + ar("-", named, "ty[3]") + ")",
             "\n ok=ntA(vru_); if (ok) {\n  while (true) {\n   _XCH_(vru,vru_.x);"
             "\n   ok=treeparx(vru,9,7,t0_);\n   if (ok) ok=treeparx(vru,1,0,vrw_);"
             "\n   if (ok) {\n    _XCH_(vrw,vrw_.x);}~if\n   else if (X_err(errnx)) break;"
             "\n   break;}~while /* seq */" +
                 seq_exit,
             kBlockTop, 0)},
      {"a bare pattern's temporary in second place",
       Typed("nt[\"A\"](-, " + ar(ar("-", p, "ty[1]"), bare, "ty[3]") + ")",
             "\n ok=ntA(vrp_,tv2_); if (ok) {\n  while (true) {\n    vrp=vrp_.x;\n   _XCH_(tv2,tv2_.x);"
             "\n   ok=treeparx(tv2,9,7,t0_);\n   if (!ok) if (X_err(errnx)) break;"
             "\n   break;}~while /* seq */" +
                 seq_exit,
             kBlockTop, 0)},
      {"a comparison in first place",
       Typed("nt[\"A\"](-, " + ar("-", comparing, "ty[1]") + ")",
             "\n ok=ntA(vrt_); if (ok) {\n   vrt=vrt_.x;\n  ok=(vrx)==(vrt);" + seq_exit, kBlockTop, 0)},
      {"a comparison in second place, in a sequence",
       Typed("nt[\"A\"](-, " + ar(ar("-", p, "ty[1]"), comparing, "ty[1]") + ")",
             "\n  ok=ntA(vrp_,vrt_); if (ok) {\n   while (true) {\n     vrp=vrp_.x;\n     vrt=vrt_.x;"
             "\n    ok=(vrx)==(vrt);\n    if (!ok) if (X_err(errnx)) break;\n    break;}~while /* seq */"
             "\n   if (!ok) if (X_err(errnx)) break;}~if\n  else if (X_err(errnx)) break;")},
  });
}

}  // namespace
}  // namespace mox::testing
