// The function pair of one nonterminal: the companion, the head, the
// locals, the traces and the copy-out, byte for byte; the debug number that
// traces one nonterminal; the failures of a definition of another shape.
#include <string>

#include "compiler/codegen/rules/function_assembly.h"
#include "grammar_lib/compile/global_values.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

// The attribute chains of foo: inherited int x, synthesized int y.
constexpr char kFooInh[] = "at[\"x\"](-, -, ty[1])";
// The second child tells the two chains apart: tk[-1] here, empty in kFooInh. In the expected
// texts y becomes a reference parameter aty_, a local aty that starts at 0 and a copy-out at the
// end, while x is the plain parameter atx.
constexpr char kFooSyn[] = "at[\"y\"](-, tk[-1], ty[1])";

struct PairRow {
  const char* what;
  const char* name;
  std::string inh;
  std::string syn;
  // 0 gives a parser rule and 1 a transformer, whose head also takes thetree; 2 is used below as a
  // kind for which no head can be written.
  int32_t kind;
  // Written twice into the function, positive on entry and negated on exit: 5 gives EnterEx(5) and
  // EnterEx(-5).
  int32_t number;
  std::string text;
};

class FunctionAssembly : public CodegenTest {
 protected:
  // ntdoflatter on nt(no[kind](inh, syn), body) with the name's string id.
  KitRun Assemble(const std::string& name, const std::string& inh, const std::string& syn, int32_t kind,
                  int32_t number, const std::string& body = "-", bool* ok = nullptr) {
    return Run([&] {
      SetLayout({0, 0, 0, 0, 0, 0});
      int32_t id = StringId(name);
      // String ids are given out inside the run, so the id is kept here for a test that looks for
      // it in the debug log afterwards.
      name_id_ = id;
      // The chains go in twice, inside the definition and as arguments of their own, each parsed
      // into a separate tree. Kind 1 with "-" for both chains and the body gives nt(no[1](-, -),
      // -).
      std::string def = "nt(no[" + std::to_string(kind) + "](" + inh + ", " + syn + "), " + body + ")";
      bool answer = codegen::ntdoflatter(id, ReadTree("@1:1[ty[1]]"), ReadTree(inh), ReadTree(syn), kind, number,
                                         ReadTree(def));
      // Reached only when ntdoflatter comes back; if it ends the compile, the caller's value stays
      // as it was.
      if (ok) *ok = answer;
      // Always true, so the run's own result says nothing about the answer of ntdoflatter; callers
      // that need it pass ok.
      return true;
    });
  }

  int32_t name_id_ = 0;  // the string id of the last name assembled
};

// The lines of the companion without clauses, for a companion of the name
// with the parameters given.
std::string Companion(const std::string& name) {
  // Only the name varies, in the head and in the closing marker. The companion is written before
  // its function, so each expected text starts with this one.
  return "\nboolean " + name + "_err(int errnx) {\n boolean ok=true; if (errnx==0) return true;\n"
         " BeginErrorLine(); switch(errnx) {\n case 0: break;}~switch\n Abortit(SyntaxErrLine);\n return true;}~" +
         name + "_err\n\n";
}

TEST_F(FunctionAssembly, PairsByteForByte) {
  const PairRow rows[] = {
      {"a parser rule without attributes", "bar", "-", "-", 0, 7,
       Companion("bar") +
           "boolean ntbar() { boolean ok=true;\n int errnx=0;\n"
           " EnterEx(7); if (Debugging>0) {sWriteS(\"+bar\"); sWriteLn();}~if\n"
           " if (Debugging>0) {\n  sWriteS(\"-bar\");\n  if (!ok) sWriteS(\"  ----\");\n"
           "  ShoBool(ok); sWriteLn();}~if\nEnterEx(-7); return ok;}~ntbar\n"},
      {"a transformer without attributes", "bar", "-", "-", 1, 7,
       Companion("bar") +
           "boolean ntbar(tree thetree) { boolean ok=true;\n int errnx=0;\n"
           " EnterEx(7); if (Debugging>0) {sWriteS(\"+bar\"); ShoTree(thetree); sWriteLn();}~if\n"
           " if (Debugging>0) {\n  sWriteS(\"-bar\");\n  if (!ok) sWriteS(\"  ----\");\n"
           "  ShoBool(ok); sWriteLn();}~if\nEnterEx(-7); return ok;}~ntbar\n"},
      {"a parser rule with an inherited and a synthesized attribute", "foo", kFooInh, kFooSyn, 0, 5,
       Companion("foo") +
           "boolean ntfoo(int atx,_int_ aty_) {boolean ok=true; \n int aty=0;\n int errnx=0;\n"
           " EnterEx(5); if (Debugging>0) {sWriteS(\"+foo\");\n     ShoInt(atx); sWriteLn();}~if\n"
           " if (Debugging>0) {\n  sWriteS(\"-foo\");\n  if (ok) { ShoInt(aty);}~if\n"
           "  else sWriteS(\"  ----\");\n  ShoBool(ok); sWriteLn();}~if\n"
           " if (ok) {\n  if (aty_!=null) aty_.x=aty;}~if\nEnterEx(-5); return ok;}~ntfoo\n"},
      {"a transformer with both attributes", "foo", kFooInh, kFooSyn, 1, 5,
       Companion("foo") +
           "boolean ntfoo(int atx,_int_ aty_,tree thetree) { boolean ok=true; \n int aty=0;\n int errnx=0;\n"
           " EnterEx(5); if (Debugging>0) {sWriteS(\"+foo\"); ShoTree(thetree);\n     ShoInt(atx); sWriteLn();}~if\n"
           " if (Debugging>0) {\n  sWriteS(\"-foo\");\n  if (ok) { ShoInt(aty);}~if\n"
           "  else sWriteS(\"  ----\");\n  ShoBool(ok); sWriteLn();}~if\n"
           " if (ok) {\n  if (aty_!=null) aty_.x=aty;}~if\nEnterEx(-5); return ok;}~ntfoo\n"},
  };
  for (const PairRow& row : rows) {
    // Starts false, so a run that aborts cannot pass for a success.
    bool ok = false;
    KitRun run = Assemble(row.name, row.inh, row.syn, row.kind, row.number, "-", &ok);
    EXPECT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(ok) << row.what;
    EXPECT_EQ(run.output, row.text) << row.what;
    EXPECT_EQ(run.nt_depth, 0) << row.what;
  }
}

TEST_F(FunctionAssembly, EveryPairLeavesItsNameInTheDebugLog) {
  KitRun run = Assemble("bar", "-", "-", 0, 7);
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_NE(run.debug.find(std::to_string(name_id_) + "=bar"), std::string::npos) << run.debug;
}

TEST_F(FunctionAssembly, AHeadThatCannotBeWrittenEndsTheCompile) {
  // The runner reports the first alert of the test, so earlier ones must go before the abort
  // message is compared.
  alerts_shown.clear();
  KitRun run = Assemble("bar", "-", "-", 2, 7);
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "Failed generating the header for bar");
  // The companion and the head up to its opening parenthesis are already written when the kind is
  // rejected, and the abort keeps them.
  EXPECT_TRUE(run.output.starts_with(Companion("bar") + "boolean ntbar(")) << run.output;
}

TEST_F(FunctionAssembly, ADefinitionOfAnotherShapeFailsWithoutAMessage) {
  // Starts true, so the false expected below can only come from ntdoflatter.
  bool ok = true;
  KitRun run = Run([&] {
    SetLayout({0, 0, 0, 0, 0, 0});
    // Called directly because Assemble always wraps the chains in a no node; here ty[1] stands in
    // its place.
    ok = codegen::ntdoflatter(StringId("bar"), ReadTree("@1:1[ty[1]]"), nullptr, nullptr, 0, 7,
                              ReadTree("nt(ty[1], -)"));
    return true;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_FALSE(ok);
  // Empty output shows that the shape is tested before even the companion is written.
  EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace mox::testing
