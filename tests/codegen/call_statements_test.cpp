// Calls of nonterminals and library functions in rule bodies, alone and
// inside the blocks of the block glue, written as the generated text has
// them.
#include <string>

#include "tests/codegen/flatten_fixture.h"

namespace mox::testing {
namespace {

using CallStatements = FlattenTest;

struct CallRow {
  const char* what;
  const char* stmt;
  int32_t outer;
  std::string text;
};

TEST_F(CallStatements, OneCallUnderEachOuterKind) {
  const CallRow rows[] = {
      {"a parser call at the top level", "nt[\"A\"]", 9, "\n ok=ntA();\n if (!ok) if (X_err(errnx)) {}"},
      {"a library function in a sequence", "fn[\"put\"]", 5, "\n ok=fnput();\n if (!ok) if (X_err(errnx)) break;"},
      {"a call in an error clause ends with \");\"", "nt[\"A\"]", 0, "\n ok=ntA();"},
      {"a transformer's subject is its only argument", "nt[\"T\"](-, -, vr[\"s\"](ty[3]))", 0, "\n ok=ntT(vrs);"},
      {"a subject that is a holder's value", "nt[\"T\"](-, -, at[\"y\"](-, -, ty[3]))", 0, "\n ok=ntT(aty);"},
      {"the source line's marker opens the line", "nt[\"A\"](-, -, -, sl[1])", 0, "\n MOXline = 2;  ok=ntA();"},
  };
  for (const CallRow& row : rows) {
    Flattened f = Flatten(row.stmt, row.outer);
    EXPECT_TRUE(f.ok) << row.what;
    EXPECT_EQ(f.text, row.text) << row.what;
  }
}

TEST_F(CallStatements, AnAlternationOfTwoCalls) {
  Flattened f = Flatten("al(nt[\"A\"], nt[\"B\"])", 9);
  EXPECT_TRUE(f.ok);
  EXPECT_EQ(f.text,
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
            "\n if (!ok) if (X_err(errnx)) {}");
}

TEST_F(CallStatements, ASequenceOfTwoCalls) {
  Flattened f = Flatten("ca(nt[\"A\"], nt[\"B\"])", 9);
  EXPECT_TRUE(f.ok);
  EXPECT_EQ(f.text,
            "\n while (true) {"
            "\n  ok=ntA();"
            "\n  if (!ok) if (X_err(errnx)) break;"
            "\n  ok=ntB();"
            "\n  if (!ok) if (X_err(errnx)) break;"
            "\n  break;}~while /* seq */"
            "\n if (!ok) if (X_err(errnx)) {}");
}

TEST_F(CallStatements, APlusLoopOverACall) {
  Flattened f = Flatten("pl(nt[\"A\"])", 9);
  EXPECT_TRUE(f.ok);
  EXPECT_EQ(f.text,
            "\n push(errnx); push(Taken); Taken=-1; while (true) {\t// plus.."
            "\n  errnx=0; if (Debugging>0) sWriteC('(');"
            "\n  ok=ntA();"
            "\n  if (!ok) if (X_err(errnx)) break;"
            "\n  ok=true;"
            "\n  if (Taken>0) push(Taken+pop()); Taken=0;"
            "\n  if (Debugging>0) sWriteS(\")+\");}~while"
            "\n if (!ok) if (Taken !=0) SyntaxError();"
            "\n Taken=pop(); errnx=pop(); ok=true;");
}

// In the companion's clauses the error call is "do_serr()".
TEST_F(CallStatements, TheClauseContextCallsTheScannerError) {
  Flattened f = Flatten("nt[\"A\"]", 5, 0, "er/1");
  EXPECT_TRUE(f.ok);
  EXPECT_EQ(f.text, "\n ok=ntA();\n if (!ok) if (do_serr()) break;");
}

}  // namespace
}  // namespace mox::testing
