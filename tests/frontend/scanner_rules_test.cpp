// Scanner rules read through the goal's scanner section (and alone): token
// numbers, accept states, the order of what a rule puts on the definition
// list, the reserved-word clause, the environment a rule leaves, its faults.
#include <string>
#include <vector>

#include "compiler/frontend/scanner_rules.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/semantics/attr_env.h"
#include "grammar_lib/compile/global_values.h"
#include "grammar_lib/sets/set_ops.h"
#include "tests/frontend/call_harness.h"
#include "tests/frontend/definition_moves.h"
#include "tests/frontend/generator_recorder.h"
#include "tests/frontend/goal_harness.h"

namespace mox::testing {
namespace {

using Lines = std::vector<std::string>;

// Reads scanner rules from small grammar texts and checks the definition list, the environment and
// the global values they produce. Section runs the declarations and a whole scanner section and
// copies what is left into after_ while the run's trees still exist; OneRule calls ntscanrule
// alone to get at its numeric result. Most expectations follow from two running numbers, the token
// number, which begins at 2, and the state counter, and both carry over from one rule to the next
// through the environment. The last tests cover tracing, faults and a clash between token numbers
// and literal codes, for which a complete goal is run.
class ScannerRules : public GoalTest {
 protected:
  // What a scanner section left, read inside the run.
  struct After {
    Lines lines;            // the definition list's entries
    int32_t counter = -1;   // D
    int32_t updated = -1;   // U
    std::string codes;      // C
    std::string table;      // T
    Lines defined;          // the names asked for that are in A
    std::vector<int32_t> ids;  // their string ids
  };

  // The declarations, then the scanner section of the text up to "end".
  KitRun Section(const std::string& declarations, const std::string& section, const Lines& names = {}) {
    // Without this a section that stops early would leave the previous case's results to be
    // compared.
    after_ = After{};
    return RunFragment("mox G:\n" + declarations + "\nscanner\n" + section + "\nend G.\n",
                       [&](GoalFrame& nt, GoalState& g) {
                         AttrEnv e;
                         // Matching the "end" word proves that the section stopped exactly there,
                         // with no rule left unread. The unpacking has to come after
                         // ScannerSection, since that is what leaves the final environment in g.
                         return GoalDeclarations(nt, g) && ScannerSection(nt, g) && MatchToken(tok::kEndWord) &&
                                e.Unpack(g.environment.Share()) && Then([&] {
                                  after_.lines = DefinitionLines(g.definitions.get());
                                  after_.counter = e.states;
                                  after_.updated = e.updated;
                                  // The environment holds C as a set number, so the set is made
                                  // into a tree to get its elements as text.
                                  after_.codes = TreeText(fnmakesettree(e.codes).get());
                                  after_.table = TreeText(e.table.get());
                                  for (const std::string& name : names) {
                                    // An id is recorded for each name, defined or not, so that ids
                                    // keeps the positions of names; defined is shorter when a name
                                    // is missing.
                                    after_.ids.push_back(StringId(name));
                                    if (fninset(after_.ids.back(), e.defined)) after_.defined.push_back(name);
                                  }
                                });
                       });
  }

  // One rule read by ntscanrule after the declarations; its result.
  KitRun OneRule(const std::string& text, int32_t* result) {
    // The captures are copies, but result is a pointer, so the caller's variable is written. That
    // happens only after ntscanrule succeeds; otherwise the caller's preset value remains.
    return RunFragment("mox G:\n" + text + "\n", [=](GoalFrame& nt, GoalState& g) {
      LocalInt r;
      LocalTree env;
      return GoalDeclarations(nt, g) && ntscanrule(g.environment.Share(), &r, &env) &&
             Then([&] { *result = r.value; });
    });
  }

  After after_;
};

// The accept state is numbered before the expressions are read. For A -> 'a' it is 1, the
// character move then makes state 2, and the empty move 2 -> 1 ends the rule. B goes on with
// accept state 3 and again starts from state 0. The ignore clause has no accept state and no token
// number: its expressions lead back to state 0, so A after it is still token 2. An equivalent line
// makes no states.
TEST_F(ScannerRules, EachRuleTakesTheNextTokenAndAnAcceptStateBeforeItsExpressions) {
  struct Case {
    const char* section;
    Lines lines;
    // Shows that no number is lost or used twice: ignore -> ' ' takes state 1 and A takes 2 and 3,
    // so D is 3.
    int32_t counter;  // D after the section
  } cases[] = {
      {"A -> 'a' ;", {"[2] 0 -> 2 {97}", "[2] 2 -> 1", "accept 1 by \"A\" tk[2](-)"}, 2},
      {"A -> 'a' ; B -> 'b' 'c' ;",
       {"[2] 0 -> 2 {97}", "[2] 2 -> 1", "accept 1 by \"A\" tk[2](-)", "[3] 0 -> 4 {98}", "[3] 4 -> 5 {99}",
        "[3] 5 -> 3", "accept 3 by \"B\" tk[3](-)"},
       5},
      {"A -> ;", {"[2] 0 -> 1", "accept 1 by \"A\" tk[2](-)"}, 1},
      {"A -> 'a' -> 'b' ;",
       {"[2] 0 -> 2 {97}", "[2] 2 -> 1", "[2] 0 -> 3 {98}", "[2] 3 -> 1", "accept 1 by \"A\" tk[2](-)"}, 3},
      {"A -> ('a')+ -> ;",
       {"[2] 0 -> 2", "[2] 2 -> 3 {97}", "[2] 3 -> 4", "[2] 3 -> 2", "[2] 4 -> 1", "[2] 0 -> 1",
        "accept 1 by \"A\" tk[2](-)"},
       4},
      {"ignore -> ' ' ; A -> 'a' ;", {"0 -> 1 {32}", "1 -> 0", "[2] 0 -> 3 {97}", "[2] 3 -> 2", "accept 2 by \"A\" tk[2](-)"},
       3},
      {"ignore -> ' ' -> '#' ('a')* ; A -> 'a' ;",
       {"0 -> 1 {32}", "1 -> 0", "0 -> 2 {35}", "2 -> 3", "3 -> 4 {97}", "4 -> 5", "4 -> 3", "3 -> 4", "5 -> 0",
        "[2] 0 -> 7 {97}", "[2] 7 -> 6", "accept 6 by \"A\" tk[2](-)"},
       7},
      {"equivalent 2 'aA' ; A -> 'a' ;", {"[2] 0 -> 2 {97}", "[2] 2 -> 1", "accept 1 by \"A\" tk[2](-)"}, 2},
  };
  for (const Case& c : cases) {
    KitRun run = Section("", c.section);
    ASSERT_TRUE(run.result) << c.section << ": " << run.abort_message;
    EXPECT_EQ(after_.lines, c.lines) << c.section;
    EXPECT_EQ(after_.counter, c.counter) << c.section;
  }
}

TEST_F(ScannerRules, TheTokenNameStaysEnteredAndDefinedAndItsNumberInUse) {
  KitRun run = Section("type T;", "A -> 'a' ; B -> 'b' ;", {"A", "B", "T", "C"});
  ASSERT_TRUE(run.result) << run.abort_message;
  // "C" is asked for but declared nowhere, so it is the one name absent here although it has an
  // id.
  EXPECT_EQ(after_.defined, (Lines{"A", "B", "T"}));
  ASSERT_EQ(after_.ids.size(), 4u);
  std::string a = std::to_string(after_.ids[0]), b = std::to_string(after_.ids[1]), t = std::to_string(after_.ids[2]);
  // The newest entry stands outermost: B, then A, then T, and only then the entries from before
  // the declarations, which begin at @10. Only the beginning is compared, so the test does not
  // depend on the rest of the table.
  EXPECT_TRUE(after_.table.starts_with("@" + b + ":0[tk[3](-)](@" + a + ":0[tk[2](-)](@" + t + ":0[ty[" + t + "]](@10:"))
      << after_.table;
  EXPECT_EQ(after_.codes, "{0, 1, 2, 3}");
  EXPECT_EQ(after_.updated, 0);
}

// A rule's attributes and scanner attributes vanish at its ";" while its
// token's entry keeps the attribute chain; the ignore clause's scanner
// attributes carry token 0 and stay for the whole grammar.
TEST_F(ScannerRules, OnlyTheIgnoreClausesScannerAttributesOutliveTheirRule) {
  // The section crosses scopes on purpose: n is set in the ignore clause and used in the rule of
  // B, while v, s and t each belong to one rule.
  KitRun run = Section("", "ignore -> ' ' [n = 1] ;\nA ^v : int -> 'a' [v = 2; s = 3] ;\nB -> 'b' [t = n] ;",
                       {"n", "A", "v", "s", "B", "t"});
  ASSERT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(after_.defined, (Lines{"n", "A", "B"}));
  ASSERT_EQ(after_.ids.size(), 6u);
  auto id = [&](size_t k) { return std::to_string(after_.ids[k]); };
  // No entry for v, s or t lies between those of B, A and n. The attribute v survives only inside
  // A's token entry, as its chain, and n's entry has "-" where a token number would stand.
  EXPECT_TRUE(after_.table.starts_with("@" + id(4) + ":0[tk[3](-)](@" + id(1) + ":0[tk[2](at[\"v\"](-, tk[2], ty[1]))](@" +
                                       id(0) + ":0[sa[" + id(0) + "](-, ty[1])](@10:"))
      << after_.table;
  // The action numbers run through the section: 2 is n = 1, then 3 and 4 are the two actions of A,
  // joined as 5, and t = n is 6. The states run on as well, so A accepts in 3 and B in 6.
  EXPECT_EQ(after_.lines, (Lines{"0 -> 1 {32}", "1 -> 2 action 2", "2 -> 0", "[2] 0 -> 4 {97}", "[2] 4 -> 5 action 5",
                                 "[2] 5 -> 3", "accept 3 by \"A\" tk[2](at[\"v\"](-, tk[2], ty[1]))", "[3] 0 -> 7 {98}",
                                 "[3] 7 -> 8 action 6", "[3] 8 -> 6", "accept 6 by \"B\" tk[3](-)"}));
}

// Every synthesized attribute must be set on every path of the rule.
TEST_F(ScannerRules, AnAttributeMustBeSetOnEveryPath) {
  // What decides is whether a path leads round the assignment. "+" passes its body at least once
  // and is accepted, while "?" and "*" have a move that skips the body and are refused.
  // Alternatives must each set v, whether they are divided by "|" or by a further "->".
  struct Case {
    const char* rule;
    const char* message;  // "" when the rule is read
  } cases[] = {
      {"A ^v : int -> 'a' [v = 1] ;", ""},
      {"A ^v : int -> 'a' [v = 1] -> 'b' [v = 2] ;", ""},
      {"A ^v : int -> ('a' [v = 1] | 'b' [v = 2]) ;", ""},
      {"A ^v : int -> ('a' [v = 1])+ ;", ""},
      {"A ^v : int ^w : int -> [v = 1] ;", "undefined attribute w"},
      {"A ^v : int -> 'a' [v = 1] -> 'b' ;", "undefined attribute v"},
      {"A ^v : int -> 'a' [v = 1] | 'b' ;", "undefined attribute v"},
      {"A ^v : int -> ('a' [v = 1])? ;", "undefined attribute v"},
      {"A ^v : int -> ('a' [v = 1])* ;", "undefined attribute v"},
  };
  for (const Case& c : cases) {
    KitRun run = Section("", c.rule);
    // For a rule that is read, the expected message is "", so this also checks that nothing was
    // reported.
    EXPECT_EQ(run.abort_message, c.message) << c.rule;
    EXPECT_EQ(run.result, std::string(c.message).empty()) << c.rule;
  }
}

TEST_F(ScannerRules, TheReservedWordClauseGivesItsResultAndCharacters) {
  // A clause N with strings gives N x 256 + token: A 2 'x' is 2 x 256 + 2 = 514, and B 3 is 3 x
  // 256 + 3 = 771. The newest result stands outermost in the chain, as in tk[515](tk[258](-)). In
  // scan_info the nt number is the last token number, and the set collects the characters of the
  // strings of all rules, so 'if' 'do' give {100, 102, 105, 111}. With '' the set stays empty, yet
  // the result is chained.
  struct Case {
    const char* section;
    const char* token_chain;
    const char* scan_info;
  } cases[] = {
      {"A -> 'a' ;", "-", "no(eq(-, -), nt[2], -, -)"},
      {"A 2 'x' -> 'x' ;", "tk[514](-)", "no(eq(-, -), nt[2], {120}, tk[514](-))"},
      {"A 2 '' -> 'x' ;", "tk[514](-)", "no(eq(-, -), nt[2], -, tk[514](-))"},
      {"A -> 'a' ; B 3 'if' 'do' -> 'b' ; C -> 'c' ;", "tk[771](-)", "no(eq(-, -), nt[4], {100, 102, 105, 111}, tk[771](-))"},
      {"A 1 'ab' -> 'a' ; B 2 'bc' -> 'b' ;", "tk[515](tk[258](-))", "no(eq(-, -), nt[3], {97, 98, 99}, tk[515](tk[258](-)))"},
      // N x 256 + token wraps in 32 bits; only results above 0 are chained.
      {"A 16777216 'x' -> 'x' ;", "tk[2](-)", "no(eq(-, -), nt[2], {120}, tk[2](-))"},
      {"A 8388608 'x' -> 'x' ;", "-", "no(eq(-, -), nt[2], {120}, -)"},
  };
  for (const Case& c : cases) {
    KitRun run = Section("", c.section);
    ASSERT_TRUE(run.result) << c.section << ": " << run.abort_message;
    EXPECT_EQ(values_.token_chain, c.token_chain) << c.section;
    EXPECT_EQ(values_.scan_info, c.scan_info) << c.section;
  }
}

// N = 16777216 times 256 is 2^32 and wraps to 0, which leaves the token number 2; N = 8388608
// gives 2^31, which wraps to a negative result and is not chained, though its character is still
// collected.
TEST_F(ScannerRules, ARuleGivesItsResultInThirtyTwoBits) {
  struct Case {
    const char* rule;
    // A rule without a clause gives 0, but a clause with N = 0 gives 0 x 256 + 2 = 2, so the two
    // can be told apart. 16777215 x 256 wraps to -256, and adding token 2 makes -254.
    int32_t result;
  } cases[] = {
      {"A -> 'a' ;", 0},
      {"A 2 'x' -> 'x' ;", 514},
      {"A 0 'x' -> 'x' ;", 2},
      {"A 8388608 'x' -> 'x' ;", -2147483646},
      {"A 16777215 'x' -> 'x' ;", -254},
  };
  for (const Case& c : cases) {
    // Preset to a number that no case expects, so a result that was never stored is noticed.
    int32_t result = -1;
    KitRun run = OneRule(c.rule, &result);
    ASSERT_TRUE(run.result) << c.rule << ": " << run.abort_message;
    EXPECT_EQ(result, c.result) << c.rule;
  }
}

TEST_F(ScannerRules, AReservedWordEndsTheRules) {
  KitRun run = RunFragment("mox G:\nscanner\nA -> 'a' ;\nint\n", [](GoalFrame& nt, GoalState& g) {
    // The word that ends the rules must not be consumed: the match of "int" succeeds only if it is
    // still the current token.
    return GoalDeclarations(nt, g) && ScannerSection(nt, g) && MatchToken(tok::kInt);
  });
  EXPECT_TRUE(run.result) << run.abort_message;

  int32_t result = -1;
  KitRun alone = OneRule("int -> 'a' ;", &result);
  // Finding no rule is an ordinary false, not an abort. The -1 below shows that the && chain
  // stopped before the result was stored.
  EXPECT_TRUE(alone.returned) << alone.abort_message;
  EXPECT_FALSE(alone.result);
  EXPECT_EQ(result, -1);
}

TEST_F(ScannerRules, EveryRuleTracesTheListOnceAndLeavesTracingOff) {
  // Collects calls in the static GeneratorRecorder::calls, which the checks below search by name.
  GeneratorRecorder recorder;
  std::vector<std::pair<int32_t, int32_t>> levels;  // Debugging, NoisyScan after each rule
  std::vector<std::string> lists;                   // the list after each rule
  // The debug line 2 traces lines 0 to 3 at level 2.
  KitRun run = RunFragment("mox G: 2\nA -> 'a' ;\nB -> 'b' ;\n", [&](GoalFrame& nt, GoalState& g) {
    auto rule = [&] {
      LocalInt result;
      LocalTree env;
      // Raised before each rule, so that the 0 recorded afterwards can only come from the rule
      // itself.
      NoisyScan = 1;
      return ntscanrule(g.environment.Share(), &result, &env) && Then([&] {
               // The second rule has to start from the environment the first one left; with the
               // old one it would be given the same token number and states again.
               g.environment = env.Take();
               levels.emplace_back(Debugging, NoisyScan);
               // Taken after each rule because the list grows: the first dump must equal the list
               // as it was then, not the final one.
               lists.push_back(TreeText(g.definitions.get()));
             });
    };
    return GoalDeclarations(nt, g) && rule() && rule();
  });
  ASSERT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(levels, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 0}}));
  std::vector<std::vector<std::string>> dumps, progress;
  for (const GeneratorCall& call : GeneratorRecorder::calls) {
    if (call.name == "ntTreeSee") dumps.push_back(call.args);
    if (call.name == "ntProgress") progress.push_back(call.args);
  }
  ASSERT_EQ(lists.size(), 2u);
  // Comparing the whole vectors fixes the number of dumps too: two rules, two dumps, in the order
  // of the rules.
  EXPECT_EQ(dumps, (std::vector<std::vector<std::string>>{{"17", lists[0]}, {"17", lists[1]}}));
  EXPECT_EQ(progress, (std::vector<std::vector<std::string>>{{"0", std::to_string(StringId("A"))},
                                                             {"0", std::to_string(StringId("B"))}}));
  EXPECT_NE(run.debug.find("+scanre "), std::string::npos) << "traced at level 2 on the debug line's lines";
}

TEST_F(ScannerRules, FaultsOfARuleEndTheCompile) {
  // A name may be used once only, whatever it was before: a token, type, type constant, global or
  // function. A number after the name commits the rule to strings, so "A 2 ->" is a plain syntax
  // error, whereas "A 'x'" without a number is met by the demand for "->". With both v and w
  // unset, v is the one reported.
  struct Case {
    const char* declarations;
    const char* section;
    const char* message;  // kSyntaxError for the generic syntax error
  } cases[] = {
      {"", "A -> 'a' ; A -> 'b' ;", "token name A already defined"},
      {"type T;", "T -> 'a' ;", "token name T already defined"},
      {"type T (n);", "n -> 'a' ;", "token name n already defined"},
      {"global g : int;", "g -> 'a' ;", "token name g already defined"},
      {"funct f; type X;", "f -> 'a' ;", "token name f already defined"},
      {"", "A ;", "ill-formed scanner token syntax, looking for '->'"},
      {"", "A 'x' -> 'x' ;", "ill-formed scanner token syntax, looking for '->'"},
      {"", "A ^v : int 'a' ;", "ill-formed scanner token syntax, looking for '->'"},
      {"", "A -> 'a' )", "looking for ';' after scanner rule"},
      {"", "A -> 'a' -> 'b'", "looking for ';' after scanner rule"},
      {"", "A 2 -> 'x' ;", kSyntaxError},
      {"", "A -> 'ab' ;", kSyntaxError},
      {"", "A ^v : int -> 'a' ;", "undefined attribute v"},
      {"", "A ^v : int ^w : bool -> 'a' ;", "undefined attribute v"},
      {"", "ignore -> ' ' A -> 'a' ;", "looking for ';' after whitespace rule"},
      {"", "ignore ; A -> 'a' ;", kSyntaxError},
  };
  for (const Case& c : cases) {
    KitRun run = Section(c.declarations, c.section);
    ExpectStop(run, c.message, c.section);
  }
}

// Token numbers and the codes of literals (their string ids) share the token
// set: after 120 rules a literal entered early ('q' of the equivalent line)
// has a code that a scanner rule took.
TEST_F(ScannerRules, ALiteralWhoseCodeAScannerRuleTookStopsTheCompile) {
  std::string rules;
  // The rules take token numbers 2 to 121. They share one character, since only how many there are
  // matters, but their names must differ or the second would already be refused.
  for (int32_t i = 0; i < 120; ++i) rules += "R" + std::to_string(i) + " -> 'x' ;\n";
  // The equivalent line comes first so that 'q' gets its string id before the rule names get
  // theirs, which keeps the id low enough to fall among the token numbers. The clash needs the
  // parser section, where 'q' is used as a literal, so a whole goal is run.
  KitRun run = RunGoal("mox G:\nscanner\nequivalent 2 'q' ;\n" + rules + "parser\nG -> 'q' ;\nend G.\n");
  EXPECT_EQ(run.abort_message, "literal token code already taken by a scanner token");
  // The same grammar with a single rule takes only token 2 and is read to the end, so the stop
  // above comes from the number of rules and not from the literal or the equivalent line.
  KitRun fewer = RunGoal("mox G:\nscanner\nequivalent 2 'q' ;\nR -> 'x' ;\nparser\nG -> 'q' ;\nend G.\n");
  EXPECT_TRUE(fewer.result) << fewer.abort_message;
}

}  // namespace
}  // namespace mox::testing
