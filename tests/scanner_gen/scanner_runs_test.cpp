// The whole generated scanner run: the package's tables and action cases,
// written by ntbuildscanner, scan subjects as the generated Getoken does,
// and give the tokens the reference scanner gives from the rules' regular
// expressions.
#include <string>
#include <utility>
#include <vector>

#include "compiler/scanner_gen/scanner_driver.h"
#include "grammar_lib/image_array.h"
#include "tests/kit/tree_notation.h"
#include "tests/scanner_gen/rule_lists.h"
#include "tests/scanner_gen/scan_oracle.h"
#include "tests/scanner_gen/table_simulator.h"

namespace mox::testing {
namespace {

using Tokens = std::vector<std::pair<int32_t, int32_t>>;

struct TokenRule {
  int32_t code;
  const char* name;
  RxRef rule;
};

// A grammar of token rules with ignore " " and, when `nul`, ignore "".
struct TokenGrammar {
  std::vector<TokenRule> tokens;
  bool nul = true;

  std::string List() const {
    RuleList list;
    list.Ignore("{32}");
    if (nul) list.Ignore("{0}");
    for (const TokenRule& t : tokens) list.Token(t.code, t.name, *t.rule);
    return list.Text();
  }
  ScanOracle Oracle() const {
    ScanOracle oracle;
    oracle.Ignore(' ');
    if (nul) oracle.Ignore('\0');
    for (const TokenRule& t : tokens) oracle.Token(t.code, *t.rule);
    return oracle;
  }
  std::string Text() const {
    std::string text;
    for (const TokenRule& t : tokens) text += std::string(t.name) + " -> " + RxText(*t.rule) + "; ";
    return text + (nul ? "ignore \" \" \"\"" : "ignore \" \"");
  }
};

class ScannerRuns : public KitTest {
 protected:
  // The package of the grammar: false when it does not compile.
  bool Compile(const TokenGrammar& g, std::string* output) {
    std::string list = g.List();
    KitRun run = Run([&] {
      fnnewimage(16);
      LocalInt states, width, first;
      return scanner_gen::ntbuildscanner(0, StringId("G"), ReadTree("&0(@9:0[no(eq, nt, -, -)](@1:0[ty[1]]), -, -, -, " +
                                                                     list + ")"),
                                         &states, &width, &first);
    });
    *output = run.output;
    return run.returned && run.result;
  }
  // The generated scanner's tokens of each subject.
  std::vector<Tokens> Scan(const std::string& output, const std::vector<std::string>& subjects) {
    std::vector<Tokens> out;
    KitRun run = Run([&] {
      WrittenTables tables = ReadWrittenTables(output);
      CodeTokens codes = TokensOfCases(output);
      for (const std::string& s : subjects) out.push_back(SimulatedTokens(tables, s, codes));
      return true;
    });
    EXPECT_TRUE(run.returned) << run.abort_message;
    return out;
  }
  // Generated scanner and reference agree on every subject.
  void ExpectAgreement(const TokenGrammar& g, const std::vector<std::string>& subjects) {
    std::string output;
    ASSERT_TRUE(Compile(g, &output)) << g.Text();
    std::vector<Tokens> scanned = Scan(output, subjects);
    ScanOracle oracle = g.Oracle();
    ASSERT_EQ(scanned.size(), subjects.size());
    for (size_t i = 0; i < subjects.size(); ++i) {
      EXPECT_EQ(scanned[i], oracle.Tokens(subjects[i])) << g.Text() << " on \"" << subjects[i] << "\"";
    }
  }
};

RxRef Word(const std::string& w) {
  RxRef r = Char(w[0]);
  for (size_t i = 1; i < w.size(); ++i) r = Cat(r, Char(w[i]));
  return r;
}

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
      {"without \"\" the last token is lost", {{{2, "A", Word("a")}}, false}, "aa", {{2, 0}, {-1, 3}}},
      {"with \"\" the last token is emitted", {{{2, "A", Word("a")}}}, "aa", {{2, 0}, {2, 1}, {-1, 3}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::string output;
    ASSERT_TRUE(Compile(row.g, &output)) << row.g.Text();
    EXPECT_EQ(Scan(output, {row.subject}).at(0), row.tokens);
    EXPECT_EQ(row.g.Oracle().Tokens(row.subject), row.tokens);
  }
}

// Whether the rule matches the empty text: such a token would be accepted
// by the start state itself, which the reference does not model.
bool Nullable(const Rx& r) {
  switch (r.kind) {
    case Rx::kChar: return false;
    case Rx::kEmpty:
    case Rx::kOpt: return true;
    case Rx::kCat: return Nullable(*r.a) && Nullable(*r.b);
    case Rx::kAlt: return Nullable(*r.a) || Nullable(*r.b);
    case Rx::kPlus: return Nullable(*r.a);
  }
  return false;
}

// Every subject over "a" and "b" of up to six characters.
std::vector<std::string> Subjects() {
  std::vector<std::string> out = {""};
  for (size_t from = 0, length = 1; length <= 6; ++length) {
    size_t to = out.size();
    for (size_t i = from; i < to; ++i) {
      out.push_back(out[i] + "a");
      out.push_back(out[i] + "b");
    }
    from = to;
  }
  return out;
}

// Rules of up to two operators (those matching the empty text left out).
TEST_F(ScannerRuns, EverySmallRuleScansAsItsExpression) {
  std::vector<std::string> subjects = Subjects();
  for (int32_t n = 0; n <= 2; ++n) {
    for (const RxRef& rule : RulesOf(n)) {
      if (!Nullable(*rule)) ExpectAgreement({{{2, "R", rule}}}, subjects);
    }
  }
}

TEST_F(ScannerRuns, SmallRulesWithoutTheNulIgnore) {
  std::vector<std::string> subjects = Subjects();
  for (int32_t n = 0; n <= 1; ++n) {
    for (const RxRef& rule : RulesOf(n)) {
      if (!Nullable(*rule)) ExpectAgreement({{{2, "R", rule}}, false}, subjects);
    }
  }
}

TEST_F(ScannerRuns, TwoRulesOfThreeOperatorsTogether) {
  std::vector<std::string> subjects = Subjects();
  std::vector<RxRef> rules = RulesOf(3);
  for (size_t i = 0; i < rules.size(); i += 97) {
    if (Nullable(*rules[i])) continue;
    ExpectAgreement({{{2, "A", Word("ab")}, {3, "B", rules[i]}}}, subjects);
  }
}

}  // namespace
}  // namespace mox::testing
