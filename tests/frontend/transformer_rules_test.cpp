// Transformer rules read from grammar text: patterns and their actions,
// action groups, replacements, parts and alternatives, the environment a
// rule leaves and the end of the section.
#include <string>

#include "compiler/frontend/transformer_rules.h"
#include "compiler/semantics/attr_env.h"
#include "grammar_lib/sets/set_ops.h"
#include "tests/frontend/parser_fixture.h"
#include "tests/frontend/rule_harness.h"

namespace mox::testing {
namespace {

constexpr const char* kSyntaxError = "SyntaxError ";

// ".." the pattern that always matches, and x a call of a rule defined
// later, both in t on line 2 (3 after a declaration line).
const std::string kAny = "mt(cn[1](ty[2]), -)";
std::string CallOf(const std::string& name, int32_t line) {
  return "ca(-, nt[\"" + name + "\"](-, -, -, sl[" + std::to_string(line) + "]))";
}

class Transformers : public ParserTest {
 protected:
  // The body of t in the declarations, "transformer" and the rules.
  void ExpectTransformerBody(const std::string& rules, const std::string& body, const std::string& declarations = "") {
    Parsed p = Parse(declarations + "transformer\n" + rules, {"t"});
    ASSERT_TRUE(p.run.result) << rules << ": " << p.run.abort_message;
    EXPECT_EQ(p.bodies["t"], body) << rules;
  }
  void ExpectMessage(const std::string& rules, const std::string& message) {
    Parsed p = Parse("transformer\n" + rules, {});
    if (message == kSyntaxError) {
      EXPECT_TRUE(p.run.abort_message.starts_with(kSyntaxError)) << rules << ": " << p.run.abort_message;
    } else {
      EXPECT_EQ(p.run.abort_message, message) << rules;
    }
  }
};

TEST_F(Transformers, ActionGroupsStartFromTheEmptyTree) {
  const std::string x = CallOf("x", 2), y = CallOf("y", 2);
  struct Case {
    const char* actions;
    std::string group;
  } cases[] = {
      {"( )", "-"},
      {"( ) *", "st(-)"},
      {"( x )", "ca(-, " + x + ")"},
      {"( x y )", "ca(ca(-, " + x + "), " + y + ")"},
      {"( x | )", "al(ca(-, " + x + "), -)"},
      {"( | x )", "al(-, ca(-, " + x + "))"},
      {"( x | y | )", "al(al(ca(-, " + x + "), ca(-, " + y + ")), -)"},
      {"( x ) *", "st(ca(-, " + x + "))"},
      {"( x ) +", "pl(ca(-, " + x + "))"},
      {"( x ) ?", "al(ca(-, " + x + "), -)"},
      {"( ( x ) * ) ?", "al(ca(-, st(ca(-, " + x + "))), -)"},
  };
  for (const Case& c : cases) {
    ExpectTransformerBody(std::string("t -> .. ") + c.actions + " ;", "ca(" + kAny + ", " + c.group + ")");
  }
}

TEST_F(Transformers, PatternsTakeTheirActionsAndPartsTheirReplacements) {
  const std::string x = CallOf("x", 3), y = CallOf("y", 3);
  const std::string any_x = "ca(" + kAny + ", " + x + ")";
  struct Case {
    const char* rules;
    std::string body;
  } cases[] = {
      {"t -> .. ;", kAny},
      {"t -> .. x y ;", "ca(" + any_x + ", " + y + ")"},
      {"t -> .. [ true ] ;", "ca(" + kAny + ", mt(cn[1](ty[2]), sl[3]))"},
      {"t -> .. | .. | .. ;", "al(al(" + kAny + ", " + kAny + "), " + kAny + ")"},
      {"t -> .. -> .. -> .. ;", "al(al(" + kAny + ", " + kAny + "), " + kAny + ")"},
      {"t -> ( .. | .. x ) ;", "al(" + kAny + ", " + any_x + ")"},
      {"t -> ( .. ) x ;", "ca(" + kAny + ", " + x + ")"},
      // The replacement follows the whole alternation, with the line of the
      // expression's first token; calls after it extend it.
      {"t -> .. | .. =>\n1 ;", "ca(al(" + kAny + ", " + kAny + "), xf(cn[1](ty[1]), sl[4]))"},
      {"t -> .. x => 1 -> .. ;", "al(ca(" + any_x + ", xf(cn[1](ty[1]), sl[3])), " + kAny + ")"},
      {"t -> .. => 1 y ;", "ca(ca(" + kAny + ", xf(cn[1](ty[1]), sl[3])), nt[\"y\"](-, -, -, sl[3]))"},
      {"t -> .. => 1 [ true ] ;", "ca(ca(" + kAny + ", xf(cn[1](ty[1]), sl[3])), mt(cn[1](ty[2]), sl[3]))"},
      // A built-in's bare name after a pattern is a call of a nonterminal.
      {"t -> .. f ;", "ca(" + kAny + ", " + CallOf("f", 3) + ")"},
  };
  for (const Case& c : cases) ExpectTransformerBody(c.rules, c.body, "funct f ^int;\n");
}

TEST_F(Transformers, AFaultyRuleStopsWithItsMessage) {
  struct Case {
    const char* rules;
    const char* message;
  } cases[] = {
      {"t ;", "ill-formed transformer non-terminal"},
      {"t !a : int ;", "ill-formed transformer non-terminal"},
      {"t ^a : int !b : int -> .. ;", "ill-formed transformer non-terminal"},
      {"t -> ;", "ill-formed tree to be recognized"},
      {"t -> .. | ;", "ill-formed tree to be recognized"},
      {"t -> ( .. ;", "ill-formed transformer rule syntax, looking for ')'"},
      {"t -> .. ( x ;", "ill-formed transformer action, looking for ')'"},
      {"t -> .. ( [ true ] ;", "ill-formed transformer action, looking for ')'"},
      {"t -> ..\nend G.", "looking for ';' after transformer rule"},
      {"t -> .. => ;", kSyntaxError},
      {"t -> .. -> ;", "ill-formed tree to be recognized"},
  };
  for (const Case& c : cases) ExpectMessage(c.rules, c.message);
}

// A name is defined after "|" alternatives only when every one defines it.
TEST_F(Transformers, AlternativesDefineOnlyWhatEachOfThemDefines) {
  struct Case {
    const char* alternatives;
    bool defined;
  } cases[] = {{"v", true}, {"v | ..", false}, {".. | v", false}, {"v | v", true}, {"( v | v x )", true}};
  for (const Case& c : cases) {
    bool defined = !c.defined;
    Parsed p = Parse(std::string("t\n") + c.alternatives + " ;", {}, {}, [&](GoalFrame& nt, GoalState& g) {
      OpenedRule t;
      LocalTree env, tree;
      AttrEnv e;
      return OpenRule(nt, g, kRuleKindTransformer, t) && ntmoxre(g.environment.Share(), &env, &tree) &&
             e.Unpack(env.Take()) && Then([&] { defined = fninset(StringId("v"), e.defined); });
    });
    ASSERT_TRUE(p.run.result) << c.alternatives << ": " << p.run.abort_message;
    EXPECT_EQ(defined, c.defined) << c.alternatives;
  }
}

// The section ends at a reserved word; a rule leaves its name but none of
// its head's or body's names.
TEST_F(Transformers, ARuleLeavesOnlyItsNameAndTheSectionEndsAtAReservedWord) {
  Parsed p = Parse("transformer\nt !i : int -> v [ n = 1 ] -> .. ;\nu -> .. t ! 1 ;\nend G.", {"t", "u", "i", "v", "n"},
                   {}, [](GoalFrame& nt, GoalState& g) { return RuleSections(nt, g) && ClosingLine(nt, g); });
  ASSERT_TRUE(p.run.result) << p.run.abort_message;
  EXPECT_TRUE(p.entries["t"].starts_with("nt[\"t\"](no[1](at[\"i\"](-, -, ty[1]), -), al(")) << p.entries["t"];
  EXPECT_EQ(p.bodies["u"], "ca(" + kAny + ", ca(-, nt[\"t\"](ar(-, cn[1](ty[1]), ty[1]), -, -, sl[3])))")
      << "t's argument is checked at once";
  EXPECT_EQ(p.entries["i"], "(absent)");
  EXPECT_EQ(p.entries["v"], "(absent)");
  EXPECT_EQ(p.entries["n"], "(absent)");
}

}  // namespace
}  // namespace mox::testing
