// Calls of nonterminals and library functions in rule bodies, alone and
// inside the blocks of the block glue, written as the generated text has
// them.
#include "tests/codegen/rules_fixture.h"

namespace mox::testing {
namespace {

using codegen::kBlockList;
using codegen::kBlockSeq;
using CallStatements = RulesTest;

// What follows the call depends on the block kind passed to Flatten. At the top level a failed
// call gets an empty statement, since there is no loop to leave; under kBlockSeq it breaks out of
// the enclosing loop; under kBlockList no error test is written at all.
TEST_F(CallStatements, OneCallUnderEachOuterKind) {
  // Rows with unused child slots mark them with "-", so the subject has to stand third and the
  // source line fourth. A subject is spelled by its kind and name: vr with "s" gives vrs, at with
  // "y" gives aty.
  ExpectTexts({
      {"a parser call at the top level", Flatten("nt[\"A\"]", "\n ok=ntA();\n if (!ok) if (X_err(errnx)) {}")},
      {"a library function in a sequence",
       Flatten("fn[\"put\"]", "\n ok=fnput();\n if (!ok) if (X_err(errnx)) break;", kBlockSeq)},
      {"a call in an error clause ends with \");\"", Flatten("nt[\"A\"]", "\n ok=ntA();", kBlockList)},
      {"a transformer's subject is its only argument",
       Flatten("nt[\"T\"](-, -, vr[\"s\"](ty[3]))", "\n ok=ntT(vrs);", kBlockList)},
      {"a subject that is an attribute", Flatten("nt[\"T\"](-, -, at[\"y\"](-, -, ty[3]))", "\n ok=ntT(aty);", kBlockList)},
      {"the source line's marker opens the line",
       Flatten("nt[\"A\"](-, -, -, sl[1])", "\n MOXline = 2;  ok=ntA();", kBlockList)},
      {"in the companion's clauses the error call is do_serr()",
       Flatten("nt[\"A\"]", "\n ok=ntA();\n if (!ok) if (do_serr()) break;", kBlockSeq, 0, kNoCompanion)},
  });
}

// Each block saves errnx before Taken, so the pops must come in the reverse order.
TEST_F(CallStatements, CallsInsideBlocks) {
  // The alternation adds the saved count back: with 2 saved and 1 taken inside, Taken ends as 3.
  // The plus loop starts Taken at -1, so a first round that fails with it unchanged reaches
  // SyntaxError(). A finished round folds its count into the saved one (2 over a saved 5 leaves 7)
  // and resets Taken to 0, so a later failure that takes nothing ends the loop with ok=true.
  ExpectTexts({
      {"an alternation of two calls",
       Flatten("al(nt[\"A\"], nt[\"B\"])",
               "\n push(errnx); errnx=0; push(Taken); Taken=0;"
               "\n if (Debugging>0) sWriteC('\\''); while (true) {\t// alternation.."
               "\n  ok=ntA();"
               "\n  if (ok) break;  ok=X_err(errnx); errnx=0;"
               "\n  if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');"
               "\n  ok=ntB();"
               "\n  if (ok) break;  ok=X_err(errnx); errnx=0;"
               "\n  if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');"
               "\n  ok=false; break;}~while /* alt */"
               "\n Taken=Taken+pop(); errnx=pop();"
               "\n if (!ok) if (X_err(errnx)) {}")},
      {"a sequence of two calls",
       Flatten("ca(nt[\"A\"], nt[\"B\"])",
               "\n while (true) {"
               "\n  ok=ntA();"
               "\n  if (!ok) if (X_err(errnx)) break;"
               "\n  ok=ntB();"
               "\n  if (!ok) if (X_err(errnx)) break;"
               "\n  break;}~while /* seq */"
               "\n if (!ok) if (X_err(errnx)) {}")},
      {"a plus loop over a call",
       Flatten("pl(nt[\"A\"])",
               "\n push(errnx); push(Taken); Taken=-1; while (true) {\t// plus.."
               "\n  errnx=0; if (Debugging>0) sWriteC('(');"
               "\n  ok=ntA();"
               "\n  if (!ok) if (X_err(errnx)) break;"
               "\n  ok=true;"
               "\n  if (Taken>0) push(Taken+pop()); Taken=0;"
               "\n  if (Debugging>0) sWriteS(\")+\");}~while"
               "\n if (!ok) if (Taken !=0) SyntaxError();"
               "\n Taken=pop(); errnx=pop(); ok=true;")},
  });
}

}  // namespace
}  // namespace mox::testing
