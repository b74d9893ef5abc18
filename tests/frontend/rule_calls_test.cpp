// Calls in parser rules read from grammar text: the call node, its record
// on the definition list, which callees are checked at once, the tree
// operand before ":" and the messages of a call.
#include <string>
#include <vector>

#include "compiler/frontend/goal_stages.h"
#include "compiler/frontend/rule_calls.h"
#include "tests/frontend/call_harness.h"
#include "tests/frontend/generator_recorder.h"
#include "tests/frontend/parser_fixture.h"
#include "tests/frontend/rule_harness.h"

namespace mox::testing {
namespace {

// G -> r ; r -> "a" x ; x -> ; on lines 2 to 4, through the rest of the goal:
// each call is recorded with its calling rule, newest first, between the
// rules' own entries and the literal's scanner part.
TEST_F(ParserTest, ACallOfALaterRuleIsRecordedWithItsCaller) {
  const std::string call_r = "nt[\"r\"](-, -, -, sl[2])", call_x = "nt[\"x\"](-, -, -, sl[3])";
  const std::string goal = "nt[\"G\"](no(-, -), ca(-, " + call_r + "))";
  const std::string r = "nt[\"r\"](no(-, -), ca(tk[<'a'>](-), ca(-, " + call_x + ")))";
  const std::string x = "nt[\"x\"](no(-, -), -)";
  const std::string list = "lx(nt[<x>](nc[<r>](tk[tk[<'a'>](-)](tr(nt[<r>](nc[<G>](nt[<G>](-, " + goal + "), " +
                           call_r + "), " + r + "), -, 1, {97}, -), 1, st[<'a'>]), " + call_x + "), " + x + "), -)";
  GeneratorRecorder recorder;
  Parsed p = Parse("parser\nG -> r ;\nr -> \"a\" x ;\nx -> ;\nend G.", {"G", "r", "x"}, {list},
                   [](GoalFrame& nt, GoalState& g) {
                     return RuleSections(nt, g) && GenerateOutput(nt, g) && GoalCheck(nt, g) && ClosingLine(nt, g);
                   });
  ASSERT_TRUE(p.run.result) << p.run.abort_message;
  EXPECT_EQ(p.entries["r"], Fill(r));
  EXPECT_EQ(p.definitions, Fill(list));
  ASSERT_FALSE(GeneratorRecorder::calls.empty());
  EXPECT_EQ(GeneratorRecorder::calls.back().name, "ntfinishoutput");
  EXPECT_EQ(GeneratorRecorder::calls.back().args, (std::vector<std::string>{"\"G\"", "\"G\""}));
}

// t !i : int, a transformer opened before the parser section as its rules
// open; the calls stand in rule r on line 3. A callee checked at once takes
// its arguments as declared; the others take them with their own types.
class Calls : public ParserTest {
 protected:
  Parsed ReadRules(const std::string& rules, const std::vector<std::string>& expected,
                   const std::vector<Variable>& variables = {}) {
    return Parse("t !i : int\nparser\n" + rules, {"r"}, expected, [&](GoalFrame& nt, GoalState& g) {
      OpenedRule t;
      return OpenRule(nt, g, kRuleKindTransformer, t) && Then([&] { g.environment = t.start.Share(); }) && [&] {
        int32_t recent = RecentStrx;
        bool added = AddVariables(g, variables);
        RecentStrx = recent;
        return added;
      }() && RuleSections(nt, g);
    });
  }
};

TEST_F(Calls, ADefinedCalleeThatFitsIsCheckedAtOnce) {
  struct Case {
    const char* rules;
    const char* body;  // the body of r, or the message
    std::vector<Variable> variables = {};
  } cases[] = {
      {"r -> t ! 1 ;", "ca(-, nt[\"t\"](ar(-, cn[1](ty[1]), ty[1]), -, -, sl[3]))"},
      {"r -> t ! true ;", "attribute type mismatch"},
      {"r !x : tree -> x : t ! 1 ;", "ca(-, nt[\"t\"](ar(-, cn[1](ty[1]), ty[1]), -, at[\"x\"](-, -, ty[3]), sl[3]))"},
      {"r !x : tree -> x : t ! true ;", "attribute type mismatch"},
      {"r !i : int -> r ! true ;", "attribute type mismatch"},
      {"p !i : int -> ;\nr -> p ! true ;", "attribute type mismatch"},
      {"p ^v : int -> ;\nr -> p ^ w ^ w ;", "definition has fewer synthesized attributes"},
      // A parser rule named after ":", and a rule not defined yet, are left
      // to the call checker.
      {"p !i : int -> ;\nr !x : tree -> x : p ! true ;",
       "ca(-, nt[\"p\"](ar(-, cn[1](ty[2]), ty[2]), -, at[\"x\"](-, -, ty[3]), sl[4]))"},
      {"r -> q ! true ! 1 ;", "ca(-, nt[\"q\"](ar(ar(-, cn[1](ty[2]), ty[2]), cn[1](ty[1]), ty[1]), -, -, sl[3]))"},
      // The tree before ":" is a variable or an attribute of type tree; a
      // free type becomes the tree type.
      {"r -> v : q ;", "ca(-, nt[\"q\"](-, -, vr[\"v\"](ty[3]), sl[3]))", {{"v", "tf"}}},
      {"r -> v : q ;", "ca(-, nt[\"q\"](-, -, vr[\"v\"](ty[3]), sl[3]))", {{"v", "ty[3]"}}},
      {"r -> b : q ;", "'b' is expected to be a tree", {{"b", "ty[2]"}}},
      {"r !n : int -> n : q ;", "'n' is expected to be a tree"},
      {"r -> u : q ;", "'u' is expected to be a tree"},
      {"r !x : tree -> x : ;", "transformer nonterminal name expected"},
      {"r !x : tree -> x : end ;", "transformer nonterminal name expected"},
  };
  for (const Case& c : cases) {
    const std::string body = c.body;
    Parsed p = ReadRules(c.rules, {body}, c.variables);
    if (!body.starts_with("ca(")) {
      EXPECT_EQ(p.run.abort_message, body) << c.rules;
      continue;
    }
    ASSERT_TRUE(p.run.result) << c.rules << ": " << p.run.abort_message;
    EXPECT_EQ(p.bodies["r"], Fill(body)) << c.rules;
  }
}

// Action blocks in r on line 2: the actions chain as terms do, the block's
// line on its first action only.
TEST_F(ParserTest, AnActionBlockChainsItsActions) {
  struct Case {
    const char* rule;
    const char* body;
  } cases[] = {
      {"r -> [ a = 1 ] ;", "as(cn[1](ty[1]), ty[1], vr[\"a\"](ty[1]), sl[2])"},
      {"r -> [ a = 1 ; b = 2 ] ;",
       "do(as(cn[1](ty[1]), ty[1], vr[\"a\"](ty[1]), sl[2]), as(cn[2](ty[1]), ty[1], vr[\"b\"](ty[1]), -))"},
      {"r -> [ a = 1 ; true ; b = 2 ] ;",
       "ca(ca(as(cn[1](ty[1]), ty[1], vr[\"a\"](ty[1]), sl[2]), mt(cn[1](ty[2]), -)), "
       "as(cn[2](ty[1]), ty[1], vr[\"b\"](ty[1]), -))"},
      {"r -> 'x' [ a = 1 ] ;", "ca(tk[<'x'>](-), as(cn[1](ty[1]), ty[1], vr[\"a\"](ty[1]), sl[2]))"},
      {"r -> [ a = 1 ] [ b = 2 ] ;",
       "do(as(cn[1](ty[1]), ty[1], vr[\"a\"](ty[1]), sl[2]), as(cn[2](ty[1]), ty[1], vr[\"b\"](ty[1]), sl[2]))"},
  };
  for (const Case& c : cases) ExpectBody(c.rule, c.body);
  for (const char* rule : {"r -> [ ] ;", "r -> [ a = 1 ; ] ;"}) {
    Parsed p = Parse(std::string("parser\n") + rule, {});
    EXPECT_EQ(p.run.abort_message, "boolean assertion expression expected") << rule;
  }
}

// After a replacement the block starts from the tree so far with the flag
// false: every action goes in ca.
TEST_F(ParserTest, ABlockAfterAReplacementChainsEveryActionWithCa) {
  std::string tree;
  Parsed p = Parse("r\n[ a = 1 ; b = 2 ]", {}, {}, [&](GoalFrame& nt, GoalState& g) {
    OpenedRule r;
    LocalTree env, extended;
    return OpenRule(nt, g, kRuleKindTransformer, r) &&
           ntsemantix(0, ReadTree("xf(cn, sl[1])"), false, g.environment.Share(), &env, &extended, nullptr) &&
           Then([&] { tree = TreeText(extended.get()); });
  });
  ASSERT_TRUE(p.run.result) << p.run.abort_message;
  EXPECT_EQ(tree,
            "ca(ca(xf(cn, sl[1]), as(cn[1](ty[1]), ty[1], vr[\"a\"](ty[1]), sl[2])), "
            "as(cn[2](ty[1]), ty[1], vr[\"b\"](ty[1]), -))");
}

}  // namespace
}  // namespace mox::testing
