// Grammar files with declarations, a parser and a transformer section
// compiled by moxc: read to the closing line, or stopped with the message of
// what is wrong.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/run_moxc.h"

namespace {

std::string LastLine(const std::string& output) { return output.substr(output.rfind('\n') + 1); }

TEST(MoxcParser, AGrammarReadToItsClosingLineSucceeds) {
  const char* grammars[] = {
      "mox G: parser G -> ; end G.",
      "mox G:\nparser\nG -> ;\nend G. anything after the closing line\n",
      "mox Calc:\ntype E (num, add);\nglobal depth : int;\nparser\n"
      "Calc -> sum ( ';' sum ) * ;\n"
      "sum -> term ( \"+\" term | '-' term ) * ;\n"
      "term -> 'x' | '(' sum ')' | 'n' + | -> [ true ] ;\n"
      "end Calc.\n",
      // A tree built by constructors, handed to a transformer that matches
      // it by node, decoration and ".." and replaces it.
      "mox T:\ntype E (num, add);\nparser\n"
      "T -> [ t = < add < num > < num > % 7 > ] t : simplify ;\n"
      "transformer\n"
      "simplify -> < add x < num > % d > => x [ n = 1 ] -> ( < num > | .. ) ( [ true ] ) * ;\n"
      "end T.\n",
  };
  for (const char* grammar : grammars) {
    Compiled c = CompileInFolder(grammar);
    EXPECT_EQ(c.status, 0) << grammar << "\n" << c.output;
    EXPECT_NE(c.log.find("\r\nSuccess "), std::string::npos) << grammar << "\n" << c.log;
  }
}

TEST(MoxcParser, AFaultyParserSectionStopsWithItsMessage) {
  struct Case {
    const char* grammar;
    const char* message;
  } cases[] = {
      {"mox G:\nparser\nG -> ;\nend H.\n", "expected identifier or end"},
      {"mox G:\nparser\nr -> ;\nG -> r ;\nend G.\n", "Goal name mismatch"},
      {"mox G:\nparser\nG 'a' ;\nend G.\n", "ill-formed parser non-terminal"},
      {"mox G:\nparser\nG -> 'a'\nend G.\n", "looking for ';' after parse rule"},
      {"mox G:\nparser\nG -> ( 'a' ;\nend G.\n", "ill-formed parser rule syntax, looking for ')'"},
      {"mox G:\nparser\nG -> ;\nG -> ;\nend G.\n", "name G already defined"},
      {"mox G:\nparser\nG -> ;\ntransformer\nt -> .. ( [ true ] ;\nend G.\n",
       "ill-formed transformer action, looking for ')'"},
      {"mox G:\nparser\nG -> ;\ntransformer\nt -> ..\nend G.\n", "looking for ';' after transformer rule"},
  };
  for (const Case& c : cases) {
    Compiled compiled = CompileInFolder(c.grammar);
    EXPECT_EQ(compiled.status, 1) << c.grammar;
    EXPECT_EQ(LastLine(compiled.output), c.message) << c.grammar << "\n" << compiled.output;
    EXPECT_NE(compiled.log.find(std::string("====>> ") + c.message), std::string::npos) << compiled.log;
  }
}

}  // namespace
