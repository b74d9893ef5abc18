// Grammars that the code generator's call checks refuse, compiled by moxc as
// a program: the compile stops with the abort "====>> " and the exact
// message, the output's last line is the message and the exit status is 1.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/run_moxc.h"

namespace {

TEST(InvalidGrammars, EachStopsWithItsMessageAndStatusOne) {
  struct Row {
    const char* what;
    const char* grammar;
    const char* message;
  } rows[] = {
      {"a call of an undefined name", "mox G:\nparser\nG -> q ;\nend G.\n", "not a nonterminal: q"},
      {"a forward call with an argument too many", "mox G:\nparser\nG -> q ! 1 ! 2 ;\nq !i : int -> 'y' ;\nend G.\n",
       "too many actual attributes, calling q"},
      {"a forward call with an argument too few",
       "mox G:\nparser\nG -> q ! 1 ;\nq !i : int !j : int -> 'y' ;\nend G.\n", "too few actual attributes, calling q"},
      {"a parser rule called with a subject",
       "mox G:\ntype E (n);\nparser\nG -> [ t = < n > ] t : p ;\np -> 'y' ;\nend G.\n",
       "p is not a transformer nonterminal"},
      {"a transformer called without a subject",
       "mox G:\ntype E (n);\nparser\nG -> s ;\ntransformer\ns -> < n > ;\nend G.\n", "s is not a parser nonterminal"},
  };
  for (const Row& row : rows) {
    Compiled compiled = CompileInFolder(row.grammar);
    EXPECT_EQ(compiled.status, 1) << row.what;
    EXPECT_TRUE(compiled.output.ends_with(std::string("\n") + row.message)) << row.what << "\n" << compiled.output;
    EXPECT_NE(compiled.log.find(std::string("====>> ") + row.message + "\r\n"), std::string::npos)
        << row.what << "\n" << compiled.log;
  }
}

}  // namespace
