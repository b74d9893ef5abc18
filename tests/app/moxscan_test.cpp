// moxscan on programs moxc generates: the token stream of a text as the
// generated scanner reads it, the reserved words, and what it refuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/run_moxc.h"
#include "tools/scanner_package.h"
#include "tools/scanner_run.h"

namespace {

// A word rule that enters its text in the string table, so that its
// reserved word is found; line ends and blanks ignored.
const char kGrammar[] =
    "mox T:\n"
    "funct\n"
    "  charval ^int;\n"
    "  initbl;\n"
    "  addtbl !int;\n"
    "  strindex !int !int ^int;\n"
    "scanner\n"
    "equivalent 1 'aA' ;\n"
    "ignore -> ' ' -> \"\" ;\n"
    "Name 1 'let' -> 'a'..'z' [ charval ^c ; initbl ; addtbl !c ]\n"
    "   ( 'a'..'z' [ charval ^d ; addtbl !d ] ) * [ strindex !0 !1 ^id ] ;\n"
    "Num -> ( '0'..'9' ) + ;\n"
    "parser\n"
    "T -> ( Name | Num | ';' | 'let' ) + ;\n"
    "end T.\n";

// "line code text" of each token, the end as "line -1".
std::vector<std::string> Stream(const moxscan::ScannerPackage& p, const std::string& input) {
  std::vector<std::string> out;
  for (const moxscan::ScannedToken& t : moxscan::RunScanner(p, input, 100).tokens) {
    out.push_back(std::to_string(t.line) + " " + std::to_string(t.reserved ? t.reserved : t.code) +
                  (t.code == -1 ? "" : " " + t.text));
  }
  return out;
}

class MoxscanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Compiled c = CompileInFolder(kGrammar);
    ASSERT_EQ(c.status, 0) << c.output;
    program_ = c.output;
    std::string error;
    package_ = moxscan::ReadScannerPackage(program_, &error);
    ASSERT_EQ(error, "");
  }
  // The code of the token the parser names so ("\";\"").
  int32_t Code(const std::string& name) const {
    for (const auto& [code, known] : package_.names) {
      if (known == name) return code;
    }
    ADD_FAILURE() << "no token " << name;
    return 0;
  }

  std::string program_;
  moxscan::ScannerPackage package_;
};

TEST_F(MoxscanTest, TokenStreams) {
  EXPECT_EQ(package_.names.at(2), "Name");
  EXPECT_EQ(package_.names.at(3), "Num");
  struct Case {
    const char* input;
    std::vector<std::string> tokens;
  } cases[] = {
      {"ab 12;", {"1 2 ab", "1 3 12", "1 " + std::to_string(Code("\";\"")) + " ;", "1 -1"}},
      // line ends, tabs and empty lines are ignored; the last token before
      // each line end and at the end of the input is kept
      {"ab\n\t7 ;\n\nx", {"1 2 ab", "2 3 7", "2 " + std::to_string(Code("\";\"")) + " ;", "4 2 x", "4 -1"}},
      {"", {"1 -1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Stream(package_, c.input), c.tokens);
  }
}

TEST_F(MoxscanTest, AReservedWordIsTheWordsCodeWhenTheRuleStoresItsText) {
  ASSERT_EQ(package_.words.size(), 1u);
  EXPECT_EQ(package_.words[0].text, "let");
  EXPECT_EQ(package_.words[0].code, Code("\"let\""));
  std::vector<moxscan::ScannedToken> tokens = moxscan::RunScanner(package_, "let lets LET", 10).tokens;
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].code, 2);
  EXPECT_EQ(tokens[0].reserved, Code("\"let\""));
  EXPECT_EQ(tokens[1].reserved, 0);
  EXPECT_EQ(tokens[1].text, "lets");
  EXPECT_EQ(tokens[2].code, -1) << "capitals are no letters of the rule";
  // Without its text in the string table the word is never found.
  std::string text = program_;
  for (size_t at; (at = text.find("fnstrindex(")) != std::string::npos;) text.replace(at, 11, "fnstrindey(");
  std::string error;
  moxscan::ScannerPackage plain = moxscan::ReadScannerPackage(text, &error);
  EXPECT_EQ(moxscan::RunScanner(plain, "let", 10).tokens[0].reserved, 0);
}

TEST_F(MoxscanTest, TheCommandPrintsTokensAndEndsWithTheirVerdict) {
  TempFolder dir;
  WriteText(dir / "MOXout.txt", program_);
  WriteText(dir / "good.txt", "ab 12");
  WriteText(dir / "bad.txt", "ab ?");
  struct Case {
    const char* args;
    int status;
    const char* output;
  } cases[] = {
      {"MOXout.txt good.txt", 0, "1: 2 Name \"ab\"\n1: 3 Num \"12\"\n1: -1 end of input\n"},
      {"MOXout.txt bad.txt", 1, "1: 2 Name \"ab\"\n1: -1 no token takes the character 63\n"},
      {"good.txt good.txt", 1, ""},  // no scanner package
      {"MOXout.txt missing.txt", 2, ""},
      {"MOXout.txt", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string command =
        "cd " + dir.path() + " && " + MOXSCAN_PROGRAM + " " + c.args + " >out.txt 2>err.txt </dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status) << ReadText(dir / "err.txt");
    EXPECT_EQ(ReadText(dir / "out.txt"), c.output);
    EXPECT_EQ(ReadText(dir / "err.txt").empty(), c.status == 0 || c.output[0] != '\0');
  }
}

// A package whose tables do not read is refused with the reason.
TEST_F(MoxscanTest, RefusesPackagesThatDoNotRead) {
  struct Case {
    const char* from;
    const char* to;
    const char* reason;
  } cases[] = {
      {"package ScannXXX;", "package Other;", "no scanner package"},
      {"int[] charClass", "int[] charKlass", "charClass is not 256 numbers"},
      {"int[] StateTable", "int[] StateTabel", "no state table"},
      {"ix=CurrentState*", "ix=CurrentState+", "no row width"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    std::string text = program_;
    size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    std::string error;
    moxscan::ReadScannerPackage(text, &error);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
