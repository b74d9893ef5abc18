// The example grammars' scanners run on sample inputs of several lines
// through moxscan: every token the opening comments speak of arrives, the
// one before each line end and the last of the input too, and the list
// reader's keywords are found as reserved words. (A separator token is
// matched without the literal beside it, so it has no name: "?".)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/run_moxc.h"
#include "tools/scanner_package.h"
#include "tools/scanner_run.h"

namespace {

// "name text" of each token (a reserved word by its own name), the end as "end".
std::vector<std::string> Tokens(const std::string& example, const std::string& input) {
  TempFolder folder;
  Compiled c = CompileFileIn(folder, std::string(MOXC_EXAMPLES) + "/" + example);
  EXPECT_EQ(c.status, 0) << c.output.substr(c.output.rfind('\n') + 1);
  std::string error;
  moxscan::ScannerPackage package = moxscan::ReadScannerPackage(c.output, &error);
  EXPECT_EQ(error, "");
  std::vector<std::string> out;
  moxscan::ScanResult result = moxscan::RunScanner(package, input, 1000);
  for (const moxscan::ScannedToken& t : result.tokens) {
    if (t.code == -1) {
      out.push_back(result.at_end ? "end" : "stopped");
      continue;
    }
    int32_t code = t.reserved != 0 ? t.reserved : t.code;
    auto name = package.names.find(code);
    out.push_back((name == package.names.end() ? "?" : name->second) + " " + t.text);
  }
  return out;
}

TEST(ExampleTokens, TheCalculatorReadsLinesOfSums) {
  EXPECT_EQ(Tokens("calc.mox", "1+2*3;\n(4 - 10) / 2;\n-5\\3;"),
            (std::vector<std::string>{"Number 1", "\"+\" +", "Number 2", "\"*\" *", "Number 3", "\";\" ;",
                                      "\"(\" (", "Number 4", "\"-\" -", "Number 10", "\")\" )", "\"/\" /",
                                      "Number 2", "\";\" ;", "\"-\" -", "Number 5", "\"\\\" \\", "Number 3",
                                      "\";\" ;", "end"}));
}

TEST(ExampleTokens, TheListReaderFindsItsKeywords) {
  EXPECT_EQ(Tokens("lists.mox", "begin ab,\n  7 ;\nend"),
            (std::vector<std::string>{"\"begin\" begin", "Word ab", "? ,", "Number 7", "\";\" ;",
                                      "\"end\" end", "end"}));
  // A word that only begins like a keyword is a word.
  EXPECT_EQ(Tokens("lists.mox", "begin ending end"),
            (std::vector<std::string>{"\"begin\" begin", "Word ending", "\"end\" end", "end"}));
}

TEST(ExampleTokens, TheSimplifierReadsSumsOverLines) {
  EXPECT_EQ(Tokens("simplify.mox", "--3;\n1 +\n2 * 3;\n"),
            (std::vector<std::string>{"\"-\" -", "\"-\" -", "Number 3", "\";\" ;", "Number 1", "\"+\" +",
                                      "Number 2", "\"*\" *", "Number 3", "\";\" ;", "end"}));
}

}  // namespace
