// The scanner package that moxc writes for small grammars, read by the real
// front end: a number token built by scanner attributes, "equivalent" lines
// with reserved words, actions inside a token with ignore text; and with
// Caps Lock and Shift held (mode 3) the displays of both machines. Each whole
// file passes the checker of generated programs.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/run_moxc.h"
#include "tests/kit/golden_text.h"
#include "tests/tools/v2check.h"

namespace mox::testing {
namespace {

// The lines from "package ScannXXX" up to the parser package's line.
std::string ScannerPackage(const std::string& output) {
  size_t from = output.find("package ScannXXX");
  size_t to = output.find("\npackage ", from == std::string::npos ? 0 : from);
  if (from == std::string::npos || to == std::string::npos) return "";
  std::string package;
  for (char c : output.substr(from, to - from)) {
    if (c != '\r') package.push_back(c);
  }
  return package;
}

TEST(ScannerPackages, SmallGrammarsGiveTheirPackages) {
  struct Case {
    const char* grammar;
    const char* keys;
    const char* golden;
  } cases[] = {
      {"calc.mox", "", "package_calc.txt"},
      {"calc.mox", "--keys caps,shift ", "package_calc_displays.txt"},
      {"words.mox", "", "package_words.txt"},
      {"acts.mox", "", "package_acts.txt"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    WriteText(folder / c.grammar, ReadText(std::string(MOXC_TEST_DATA) + "/" + c.grammar));
    int status = RunMoxc(std::string("--display headless ") + c.keys + c.grammar, folder / "stderr.txt", folder.path());
    std::string output = ReadText(folder / "MOXout.txt");
    EXPECT_EQ(status, 0) << c.grammar << "\n" << output;
    std::string package = ScannerPackage(output);
    ASSERT_FALSE(package.empty()) << c.grammar << "\n" << output;
    EXPECT_TRUE(MatchesGoldenText(package, c.golden)) << c.grammar;
    EXPECT_EQ(v2check::Describe(v2check::Check(output)), "") << c.grammar;
  }
}

}  // namespace
}  // namespace mox::testing
