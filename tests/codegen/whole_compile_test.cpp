// Whole compiles through the goal with the code generator installed, the
// driver over the definition list and the stand-in for the scanner
// generator: complete files that the checker of generated programs passes,
// the same bytes when compiled twice, and thousands of rules.
#include <string>
#include <vector>

#include "runtime/trace/run_status.h"
#include "tests/codegen/whole_compile.h"
#include "tests/tools/v2check.h"

namespace mox::testing {
namespace {

using WholeCompile = WholeCompileTest;

TEST_F(WholeCompile, SmallGrammarsGiveCompleteFiles) {
  struct Row {
    const char* grammar;
    std::vector<std::string> holds;  // texts the file must hold
  } rows[] = {
      {"mox G:\nparser\nG -> \"a\" \"b\" ;\nend G.\n", {"/**1**/ boolean ntG();\n"}},
      {"mox G:\nparser\nG -> \"a\" X ;\nX -> \"b\" | \"c\" ;\nend G.\n", {"\n//@ G ,X\n", "  ok=ntX();\n"}},
      {"mox G:\nfunct put;\nparser\nG -> \"a\" [ put ] \"b\" [ // 'b expected' // ] ;\nend G.\n",
       {"ok=fnput();", " case 1:", "errnx=1;"}},
      // Transformer rules over a declared node type, called from a parser rule.
      {"mox G:\ntype E (zero, add, mul, n);\nparser\nG -> \"a\" [ x = < zero > ] x : t ;\ntransformer\n"
       "t -> < add a < mul b c > > % d => a\n  -> y : < zero > => y\n  -> < n <> .. >\n"
       "  -> < mul e e > => e -> .. ;\nend G.\n",
       {"  ok=ntt(vrx);\n", "   if (ok) ok=treeparx(thetree,1,0,vra_);\n", "   else if (t_err(errnx)) break;\n",
        "   vry=thetree;\n", "   if (ok) {\n    _XCH_(vre,vre_.x);}~if\n   if (ok) ok=treeparx(thetree,2,0,tv1_);\n",
        "   if (ok) ok=comparetree(vre,tv1);\n",
        "  ok=treeparx(thetree,9, /* n */ 3,t0_);\n"}},
  };
  for (const Row& row : rows) {
    KitRun run = Compile(row.grammar);
    ASSERT_TRUE(run.returned) << row.grammar << run.abort_message << "\n" << run.output;
    std::vector<v2check::Fault> faults = v2check::Check(run.output, {.library_functions = {"put"}});
    EXPECT_TRUE(faults.empty()) << row.grammar << v2check::Describe(faults) << run.output;
    for (const std::string& text : row.holds) EXPECT_TRUE(Has(run.output, text)) << text << " in\n" << run.output;
    KitRun again = Compile(row.grammar);
    faults = v2check::CompareCompiles(run.output, again.output);
    EXPECT_TRUE(faults.empty()) << row.grammar << v2check::Describe(faults);
  }
}

// A chain of rules, each calling the next: the definition list holds a
// definition, a call and a literal's transitions per rule.
TEST_F(WholeCompile, FiveThousandRulesCompileWithoutARunawayAbort) {
  constexpr int kRules = 5000;
  std::string grammar = "mox G:\nparser\nG -> r0 ;\n";
  for (int k = 0; k < kRules; ++k) {
    std::string next = k + 1 < kRules ? " r" + std::to_string(k + 1) : "";
    grammar += "r" + std::to_string(k) + " -> \"a\"" + next + " ;\n";
  }
  grammar += "end G.\n";
  KitRun run = Compile(grammar);
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_EQ(run.abort_message, "");
  std::vector<v2check::Fault> faults = v2check::Check(run.output);
  EXPECT_TRUE(faults.empty()) << v2check::Describe(faults).substr(0, 2000);
  EXPECT_NE(run.output.find("/**5001**/ boolean ntG();\n"), std::string::npos);
}

// Rules with inherited and synthesized attributes of int, bool and tree:
// calls pass expressions and receive into new variables of G and into r's
// own attributes, fetched after a successful call.
TEST_F(WholeCompile, AGrammarWithAttributesGivesACompleteFile) {
  const std::string grammar =
      "mox G:\nfunct put !int !tree ^bool;\ntype T (N);\nparser\n"
      "G -> r ^ t ^ s [ put ! t ! s ^ k ] q ! t + 1 ! s ;\n"
      "r ^m : int ^w : tree -> p ^ m ^ w ;\n"
      "p ^x : int ^y : tree -> \"z\" [ x = 2 ; y = < N > ] ;\n"
      "q !i : int !e : tree -> \"y\" | \"w\" q ! i + 1 ! e ;\n"
      "end G.\n";
  KitRun run = Compile(grammar);
  ASSERT_TRUE(run.returned) << run.abort_message << "\n" << run.output;
  std::vector<v2check::Fault> faults = v2check::Check(run.output, {.library_functions = {"put"}});
  EXPECT_TRUE(faults.empty()) << v2check::Describe(faults) << run.output;
  for (const char* text : {
           "  ok=ntr(vrt_,vrs_); if (ok) {\n    vrt=vrt_.x;\n   _XCH_(vrs,vrs_.x);}~if\n"
           "  else if (G_err(errnx)) break;\n",
           "  ok=fnput(vrt,vrs,vrk_); if (ok) {\n    vrk=vrk_.x;}~if\n",
           "  ok=ntq((vrt)+(1),vrs);\n",
           "  ok=ntp(atm_,atw_); if (ok) {\n   if (atm_!=null) atm=atm_.x;\n"
           "   if (atw_!=null) _XCH_(atw,atw_.x);}~if\n",
           "   ok=ntq((ati)+(1),ate);\n",
       }) {
    EXPECT_TRUE(Has(run.output, text)) << text << " in\n" << run.output;
  }
  KitRun again = Compile(grammar);
  faults = v2check::CompareCompiles(run.output, again.output);
  EXPECT_TRUE(faults.empty()) << v2check::Describe(faults);
}

// A numbered built-in whose receiver compares or matches: the result goes
// into the receiver's temporary and the comparison or the pattern follows in
// a sequence of its own, as after a call by name.
TEST_F(WholeCompile, ABuiltInWhoseReceiverComparesOrMatchesFillsItsTemporary) {
  struct Row {
    const char* grammar;
    const char* text;
  } rows[] = {
      {"mox G:\nfunct larger !int !int ^int 10;\nparser\nG -> [ m = 2 ; larger ! 1 ! 2 ^ m ; k = 3 ] 'a' ;\nend G.\n",
       "  vrm=2;\n  while (true) {\n   tv1 = MIN(1,2);\n   ok=(vrm)==(tv1);\n"
       "   if (!ok) if (G_err(errnx)) break;\n   break;}~while /* seq */\n  vrk=3;\n"},
      {"mox G:\nfunct numset !int ^set 14;\nparser\nG -> [ numset ! 0 ^ empty ] ;\nend G.\n",
       " while (true) {\n  tv1 = 0;\n  ok=(tv1)==(0);\n  if (!ok) if (G_err(errnx)) break;\n"},
      {"mox G:\nfunct level ^int 98;\nparser\nG -> [ m = 2 ; level ^ m ] ;\nend G.\n",
       "  tv1 = Debugging;\n  ok=(vrm)==(tv1);\n"},
      {"mox G:\ntype E (n);\nglobal tb : table;\nfunct tt !table ^tree 53;\nparser\n"
       "G -> [ tt ! tb ^ < n x > ] [ y = x ] ;\nend G.\n",
       "  tv1 = gltb;\n  ok=treeparx(tv1,9, /* n */ 0,t0_);\n  if (ok) ok=treeparx(tv1,1,0,vrx_);\n"
       "  if (ok) {\n   _XCH_(vrx,vrx_.x);}~if\n"},
  };
  for (const Row& row : rows) {
    KitRun run = Compile(row.grammar);
    ASSERT_TRUE(run.returned) << row.grammar << run.abort_message << "\n" << run.output;
    std::vector<v2check::Fault> faults = v2check::Check(run.output);
    EXPECT_TRUE(faults.empty()) << v2check::Describe(faults) << run.output;
    EXPECT_TRUE(Has(run.output, row.text)) << row.text << " in\n" << run.output;
  }
}

// The call checker finds one argument too many for a rule defined after
// its caller: the compile stops with its message and the run has failed.
TEST_F(WholeCompile, OneArgumentTooManyForALaterRuleStopsTheCompile) {
  ResetRunStatus();
  KitRun run = Compile("mox G:\nparser\nG -> q ! 1 ! 2 ;\nq !i : int -> \"y\" ;\nend G.\n");
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "too many actual attributes, calling q");
  EXPECT_TRUE(RunFailed());
  ResetRunStatus();
}

}  // namespace
}  // namespace mox::testing
