// The whole generated scanner run: the package's tables and action cases,
// written by ntbuildscanner, scan subjects as the generated Getoken does,
// and give the tokens the reference scanner gives from the rules' regular
// expressions.
#include <string>
#include <vector>

#include "tests/scanner_gen/scanner_runs.h"

namespace mox::testing {
namespace {

TEST_F(ScannerRuns, PinnedCases) {
  struct Row {
    const char* what;
    TokenGrammar g;
    std::string subject;
    Tokens tokens;  // token, index of its last character; -1 with the step that ended the input
  };
  const std::vector<Row> rows = {
      {"greedy without backtracking: no token for \"ab\"",
       {{{2, "A", Word("a")}, {3, "B", Word("abc")}}},
       "abd",
       {{-1, 4}}},
      {"A is lost when the start state cannot take c",
       {{{2, "A", Word("a")}, {3, "B", Word("bc")}}},
       "ac",
       {{-1, 3}}},
      {"a class-0 byte after a token gives it, then -1", {{{2, "A", Word("a")}}}, "ad", {{2, 0}, {-1, 1}}},
      {"ignore text gives nothing", {{{2, "A", Plus(Char('a'))}}}, " aa  a ", {{2, 2}, {2, 5}, {-1, 8}}},
      {"the larger code wins", {{{2, "A", Word("ab")}, {3, "B", Alt(Word("ab"), Word("b"))}}}, "ab b",
       {{3, 1}, {3, 3}, {-1, 5}}},
      {"without \"\" the last token is lost", {{{2, "A", Word("a")}}, Ignored::kBlank}, "aa", {{2, 0}, {-1, 3}}},
      {"with \"\" the last token is emitted", {{{2, "A", Word("a")}}}, "aa", {{2, 0}, {2, 1}, {-1, 3}}},
      // A rule that matches the empty text: the start state accepts it but
      // never gives it, so it scans as its non-empty texts.
      {"no empty token at the start", {{{2, "R", Opt(Char('a'))}}}, "", {{-1, 1}}},
      {"no empty token before a character no rule names", {{{2, "R", Opt(Char('a'))}}}, "b", {{-1, 0}}},
      {"no empty token after a blank either", {{{2, "R", Opt(Char('a'))}}}, " b", {{-1, 1}}},
      {"no empty token between ignored blanks", {{{2, "R", Empty()}}}, "  ", {{-1, 3}}},
      {"the optional text as a token", {{{2, "R", Opt(Char('a'))}}}, "a a", {{2, 0}, {2, 2}, {-1, 4}}},
      {"without \"\" its last token is lost", {{{2, "R", Opt(Char('a'))}}, Ignored::kBlank}, "a a", {{2, 0}, {-1, 4}}},
      {"beside another rule", {{{2, "A", Word("ab")}, {3, "R", Opt(Char('a'))}}}, "a ab", {{3, 0}, {2, 3}, {-1, 5}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::string output;
    ASSERT_TRUE(Compile(row.g, &output)) << row.g.Text();
    EXPECT_EQ(ScanRun(output, {row.subject}).at(0), row.tokens);
    EXPECT_EQ(row.g.Oracle().Tokens(row.subject), row.tokens);
  }
}

// Rules of up to two operators, those that match the empty text among them.
TEST_F(ScannerRuns, EverySmallRuleScansAsItsExpression) {
  std::vector<std::string> subjects = Subjects();
  for (int32_t n = 0; n <= 2; ++n) {
    for (const RxRef& rule : RulesOf(n)) {
      ExpectAgreement({{{2, "R", rule}}}, subjects);
    }
  }
}

TEST_F(ScannerRuns, SmallRulesWithoutTheNulIgnore) {
  std::vector<std::string> subjects = Subjects();
  for (int32_t n = 0; n <= 1; ++n) {
    for (const RxRef& rule : RulesOf(n)) {
      ExpectAgreement({{{2, "R", rule}}, Ignored::kBlank}, subjects);
    }
  }
}

TEST_F(ScannerRuns, TwoRulesOfThreeOperatorsTogether) {
  std::vector<std::string> subjects = Subjects();
  std::vector<RxRef> rules = RulesOf(3);
  for (size_t i = 0; i < rules.size(); i += 97) {
    ExpectAgreement({{{2, "A", Word("ab")}, {3, "B", rules[i]}}}, subjects);
  }
}

}  // namespace
}  // namespace mox::testing
