// The example grammars of examples/, compiled by moxc where they stand: each
// is read to its closing line, ends "Success" and has its program split into
// "<Name>.v2", whose call-tree listing names every rule of the grammar, and
// the generated program passes the checker of generated programs; and
// a grammar nested too deep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/run_moxc.h"
#include "tests/tools/v2check.h"

namespace {

struct Example {
  const char* file;
  const char* name;
  std::vector<std::string> call_tree;  // the listing's lines, the goal's last
  std::vector<std::string> functions;  // the funct section's names called by name
};

const Example kExamples[] = {
    {"calc.mox",
     "Calc",
     {"//@ Unit ,Sum", "//@ Product ,Unit", "//@ Sum ,Product", "//@ Line ,Sum", "//@ Calc ,Line"},
     {"charval"}},
    {"simplify.mox",
     "Simplify",
     {"//@ reduce ", "//@ Unit ,Sum", "//@ Product ,Unit", "//@ Sum ,Product",
      "//@ Simplify ,reduce,Sum"},
     {"charval"}},
    {"lists.mox", "Lists", {"//@ Body ,Entry", "//@ Entry ", "//@ Lists ,Body"}, {"charval", "remark", "initbl", "addtbl", "strindex"}},
};

TEST(MoxcExamples, EachExampleCompilesToItsProgram) {
  for (const Example& e : kExamples) {
    TempFolder folder;
    Compiled c = CompileFileIn(folder, std::string(MOXC_EXAMPLES) + "/" + e.file);
    EXPECT_EQ(c.status, 0) << e.file << "\n" << c.output;
    EXPECT_NE(c.log.find("\r\nSuccess "), std::string::npos) << e.file << "\n" << c.log;
    std::string program = ReadText(folder / (std::string(e.name) + ".v2"));
    EXPECT_NE(program.find(std::string("{return nt") + e.name + "();}"), std::string::npos) << e.file;
    std::string listing;
    for (const std::string& line : e.call_tree) listing += "\n" + line;
    EXPECT_NE(c.output.find(listing), std::string::npos) << e.file << "\n" << c.output;
    EXPECT_EQ(mox::v2check::Describe(mox::v2check::Check(c.output, {.library_functions = e.functions})), "")
        << e.file;
  }
}

// Parentheses nested in a parser rule until the guard on nested
// nonterminals fires: the program ends with the abort, not a crash.
TEST(MoxcExamples, ParenthesesNestedTooDeepEndWithRunawayRecursion) {
  Compiled c = CompileInFolder("mox G:\nparser\nG -> " + std::string(3000, '(') + "'a'" + std::string(3000, ')') +
                               " ;\nend G.\n");
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.output.substr(c.output.rfind('\n') + 1), "====>> Runaway Recursion");
  EXPECT_NE(c.log.find("====>> Runaway Recursion"), std::string::npos);
}

}  // namespace
