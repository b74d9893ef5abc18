// The sweeps of small rules: every distinct scanner rule of up to four
// operators over "a", "b" and the empty body (rule_lists.h says what counts
// as an operator and which rules are one), written as scanner-section text
// (an alternative at the top as the rule's own) and compiled by the real
// front end and scanner generator in the test's process. Each rule alone
// must pass the self-check of the state reduction (a mismatch ends the
// compile with internal failure 19); with ignore " " and "" its generated
// scanner must give the reference scanner's tokens on every subject over
// "a" and "b" of up to six characters; on a sample also with ignore " "
// alone and without an ignore rule, where the last token is lost. Rules
// with small and large ranges, and seeded pairs of rules, scan as their
// expressions too. The sweeps are cut into shards, one ctest entry each, so
// that ctest -j runs them side by side.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/scanner_gen/rule_lists.h"
#include "tests/scanner_gen/scanner_runs.h"

namespace mox::testing {
namespace {

constexpr int32_t kOperators = 4;
constexpr int32_t kShards = 16;
// Rules whose failures a shard reports.
constexpr int32_t kReported = 10;

// The normal build runs every rule: a shard of the two full sweeps takes
// about twenty seconds of processor time each there (up to a minute on a
// busy machine), the front end's reading of each rule included. Under the
// sanitizers a rule costs about thirteen times as much and the full sweep
// would not fit the test's time limit, so there each shard takes a fixed,
// seeded sample of one rule in kSampled.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint32_t kSampled = 8;
#else
constexpr uint32_t kSampled = 1;
#endif

// The rules of up to four operators, each text once.
const std::vector<RxRef>& AllRules() {
  static const std::vector<RxRef> rules = DistinctRules(kOperators);
  return rules;
}

// The rules of the shard: every kShards-th from its index, then one in
// every `every` of those by a fixed seed.
std::vector<RxRef> ShardRules(int32_t shard, uint32_t every) {
  std::vector<RxRef> out;
  std::mt19937 pick(static_cast<uint32_t>(shard) + 1u);
  const std::vector<RxRef>& rules = AllRules();
  for (size_t i = static_cast<size_t>(shard); i < rules.size(); i += kShards) {
    if (pick() % every == 0) out.push_back(rules[i]);
  }
  return out;
}

TEST(RuleSweepCount, DistinctRulesOfUpToFourOperators) {
  // 3 + 24 + 336 + 5856 + 114240 rule trees; 53682 texts.
  EXPECT_EQ(AllRules().size(), 53682u);
  EXPECT_EQ(RxText(*AllRules().front()), "\"a\"");
}

class RuleSweep : public ScannerRuns, public ::testing::WithParamInterface<int32_t> {};

TEST_P(RuleSweep, EveryRulePassesTheSelfCheck) {
#ifndef MOXC_SELF_CHECK
  GTEST_SKIP() << "the build has no self-check";
#endif
  std::vector<RxRef> rules = ShardRules(GetParam(), kSampled);
  std::vector<std::string> sections;
  for (const RxRef& rule : rules) sections.push_back(TokenGrammar{{{2, "R", rule}}, Ignored::kNothing}.Section());
  int32_t failed = 0;
  CompileEach(sections, Source::kSection, {}, [&](size_t i, const Compiled& c) {
    if (c.ok || ++failed > kReported) return;
    ADD_FAILURE() << RxText(*rules[i]) << "\n" << LastLine(c.output);
  });
  EXPECT_EQ(failed, 0);
}

// The shard's rules, each the one token rule of a grammar.
std::vector<TokenGrammar> ShardGrammars(int32_t shard, uint32_t every, Ignored ignored) {
  std::vector<TokenGrammar> out;
  for (const RxRef& rule : ShardRules(shard, every)) out.push_back({{{2, "R", rule}}, ignored});
  return out;
}

TEST_P(RuleSweep, EveryRuleScansAsItsExpression) {
  EXPECT_EQ(Disagreements(ShardGrammars(GetParam(), kSampled, Ignored::kBlankAndNul), Subjects(), kReported), 0);
}

// Without "" the line end and the end of input are not taken by the start
// state, so the last token is lost; one rule in 64, with ignore " " alone
// and without an ignore rule.
TEST_P(RuleSweep, SampledRulesWithoutTheNulIgnore) {
  for (Ignored ignored : {Ignored::kBlank, Ignored::kNothing}) {
    EXPECT_EQ(Disagreements(ShardGrammars(GetParam(), 64 * kSampled, ignored), Subjects(), kReported), 0);
  }
}

// Rules over "a", the small range "a".."c", the large range "!".."z" (64
// characters or more: it holds "a", "c" and "x" but not "|") and the empty
// body, of up to three operators; each the one token rule of a grammar,
// scanned on every subject over those four characters of up to four.
const std::vector<RxRef>& SetRules() {
  static const std::vector<RxRef> rules = DistinctRules(3, {Char('a'), Range('a', 'c'), Range('!', 'z'), Empty()});
  return rules;
}

TEST_P(RuleSweep, RulesWithSetsScanAsTheirExpressions) {
  std::vector<TokenGrammar> grammars;
  const std::vector<RxRef>& rules = SetRules();
  std::mt19937 pick(static_cast<uint32_t>(GetParam()) + 1u);
  for (size_t i = static_cast<size_t>(GetParam()); i < rules.size(); i += kShards) {
    if (pick() % kSampled == 0) grammars.push_back({{{2, "R", rules[i]}}});
  }
  EXPECT_EQ(Disagreements(grammars, Subjects("acx|", 4), kReported), 0);
}

// Two rules of up to two operators together, 32 seeded pairs a shard: the
// larger code wins where both end, and either may read nothing first.
TEST_P(RuleSweep, SampledPairsOfRules) {
  static const std::vector<RxRef> rules = DistinctRules(2);
  std::mt19937 pick(static_cast<uint32_t>(GetParam()) + 101u);
  std::vector<TokenGrammar> grammars;
  for (int32_t n = 0; n < 32; n += static_cast<int32_t>(kSampled)) {
    grammars.push_back({{{2, "T0", rules[pick() % rules.size()]}, {3, "T1", rules[pick() % rules.size()]}}});
  }
  EXPECT_EQ(Disagreements(grammars, Subjects(), kReported), 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, RuleSweep, ::testing::Range(0, kShards));

}  // namespace
}  // namespace mox::testing
