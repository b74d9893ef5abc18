// Grammar files with a scanner section compiled by moxc: read with their
// other sections to the closing line, or stopped with the message of what
// is wrong in the scanner section.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/run_moxc.h"

namespace {

std::string LastLine(const std::string& output) { return output.substr(output.rfind('\n') + 1); }

constexpr const char* kHead =
    "mox G:\ntype E (num, add);\nglobal g : int;\nscanner\nequivalent 2 'aA' ;\n"
    "ignore -> ' ' -> '#' ('a'..'z')* ;\n";

// Every section: the header, declarations, the scanner section with its
// equivalent line, ignore clause, attributes, actions and reserved-word
// clause, a parser section whose literal 'if' is a reserved word, and a
// transformer section.
TEST(MoxcScanner, AGrammarWithEverySectionSucceeds) {
  Compiled c = CompileInFolder(std::string(kHead) +
                               "Word ^w : int 1 'if' 'do' -> ('a'..'z' [w = 1])+ ;\n"
                               "Number -> ('0'..'9')+ -> '-' ('0'..'9')+ ;\n"
                               "parser\nG -> Stmt ( ';' Stmt ) * [ t = < add < num > < num > % 7 > ] t : simplify ;\n"
                               "Stmt -> 'if' Word ^ w | Number ( '+' Number ) * ;\n"
                               "transformer\nsimplify -> < add x < num > % d > => x ;\n"
                               "end G.\n");
  EXPECT_EQ(c.status, 0) << c.output;
  EXPECT_NE(c.log.find("\r\nSuccess "), std::string::npos) << c.log;
  EXPECT_NE(c.log.find("PSI4 "), std::string::npos) << "'if' recorded as a reserved word\n" << c.log;
}

// Groups whose bodies can be empty, looped or optional make empty moves
// into and around their states; each grammar compiles to a program.
TEST(MoxcScanner, GroupsWithEmptyBodiesCompile) {
  const char* sections[] = {
      "A -> ( )+ 'a' ;\nparser\nG -> A ;",
      "B -> ( 'b' )? 'c' ;\nparser\nG -> B ;",
      "C -> ( | 'd' )+ 'e' ;\nparser\nG -> C ;",
  };
  for (const char* section : sections) {
    Compiled c = CompileInFolder(std::string("mox G:\nscanner\n") + section + "\nend G.\n");
    EXPECT_EQ(c.status, 0) << section << "\n" << c.output;
    EXPECT_NE(c.log.find("\r\nSuccess "), std::string::npos) << section;
    EXPECT_NE(c.output.find("}~ntG"), std::string::npos) << section;
  }
}

TEST(MoxcScanner, AFaultyScannerSectionStopsWithItsMessage) {
  struct Case {
    const char* rules;
    const char* message;
  } cases[] = {
      {"Word -> 'a' ;\nWord -> 'b' ;", "token name Word already defined"},
      {"Word -> ('a' ;", "ill-formed scanner syntax, looking for ')'"},
      {"Word -> 'a' 'b'\nparser", "looking for ';' after scanner rule"},
      {"Word ^w : int -> 'a' [w = 1] -> 'b' ;", "undefined attribute w"},
      {"Word -> 'a' [w = 1 ;", "looking for semantic action code or ]"},
  };
  for (const Case& c : cases) {
    Compiled compiled = CompileInFolder(std::string(kHead) + c.rules + "\nparser\nG -> Word ;\nend G.\n");
    EXPECT_EQ(compiled.status, 1) << c.rules;
    EXPECT_EQ(LastLine(compiled.output), c.message) << c.rules << "\n" << compiled.output;
    EXPECT_NE(compiled.log.find(std::string("====>> ") + c.message), std::string::npos) << compiled.log;
  }
}

}  // namespace
