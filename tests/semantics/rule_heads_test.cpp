// Rule names and rule heads, read from grammar text by the compiler's own
// scanner after the declarations, as the rule parsers open a rule.
#include <functional>
#include <regex>
#include <string>
#include <utility>

#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/rule_heads.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/sets/set_ops.h"
#include "tests/frontend/goal_harness.h"
#include "tests/frontend/rule_harness.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

// Checks how rule names and attribute heads turn into nodes and environment entries. A test hands
// its text to Open, which runs the declarations, opens the wanted rules and passes the live state
// to a step; the step copies what it needs into locals as text or flags, and the expectations read
// those once the run is over. Some tests open no rule and call the head services directly on trees
// written in notation. Faults show in the run's abort message, quiet refusals in a false result.
class RuleHeads : public GoalTest {
 protected:
  // The declarations, then one rule opened per name in the text; the step
  // sees the rules opened.
  using RulesStep = std::function<bool(GoalState&, OpenedRule*)>;
  // The array holds two rules, so rules may be 0, 1 or 2. With 0 the scanner is left on the first
  // token after the declarations. The step runs only if every opening succeeded, and the opened
  // rules die with the callback, so a step must copy out what is checked later.
  KitRun Open(const std::string& text, int32_t rules, const RulesStep& step = nullptr) {
    return RunFragment("mox G:\n" + text + "\n", [&](GoalFrame& nt, GoalState& g) {
      OpenedRule opened[2];
      bool ok = GoalDeclarations(nt, g);
      for (int32_t i = 0; ok && i < rules; ++i) ok = OpenRule(nt, g, 0, opened[i]);
      return ok && (!step || step(g, opened));
    });
  }
};

// A name's entry in the environment, or "(absent)"; whether it is defined.
std::string EntryOf(Ref<trees> env, const std::string& name) {
  // The entry is turned into text while value still holds it, so the result can outlive the run's
  // trees.
  LocalTree value;
  return ntlookup(StringId(name), std::move(env), &value) ? TreeText(value.get()) : "(absent)";
}
bool Defined(Ref<trees> env, const std::string& name) {
  // An environment that fails to unpack also gives false, so a false answer alone does not prove
  // that the name is missing from the set.
  AttrEnv e;
  return e.Unpack(std::move(env)) && fninset(StringId(name), e.defined);
}

// An inherited attribute has its value from the start, so its name goes into the defined set; a
// synthesized one is entered in the table but stays undefined. The flags start at the opposite of
// the expected values, so a step that never ran cannot pass.
TEST_F(RuleHeads, AHeadChainsItsAttributesAndEntersThem) {
  std::string inherited, synthesized, env_entry, val_entry, definition;
  bool env_defined = false, val_defined = true, same_nodes = false;
  KitRun run = Open("r !env : table ^val : int", 1, [&](GoalState& g, OpenedRule* r) {
    inherited = TreeText(r->inherited.get());
    synthesized = TreeText(r->synthesized.get());
    env_entry = EntryOf(g.environment.Share(), "env");
    val_entry = EntryOf(g.environment.Share(), "val");
    env_defined = Defined(g.environment.Share(), "env");
    val_defined = Defined(g.environment.Share(), "val");
    definition = TreeText(r->definition.get());
    LocalTree env_node;
    // Compares addresses, not text: a copy with equal contents would pass the text checks but fail
    // here.
    same_nodes = ntlookup(StringId("env"), g.environment.Share(), &env_node) && env_node.get() == r->inherited.get();
    return true;
  });
  ASSERT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(inherited, "at[\"env\"](-, -, ty[5])");
  // The tk[-1] in the second place is what sets a synthesized attribute apart; an inherited one
  // has an empty place there.
  EXPECT_EQ(synthesized, "at[\"val\"](-, tk[-1], ty[1])");
  EXPECT_EQ(env_entry, inherited);
  EXPECT_EQ(val_entry, synthesized);
  EXPECT_TRUE(same_nodes) << "the table holds the chain's own node";
  EXPECT_TRUE(env_defined);
  EXPECT_FALSE(val_defined);
  // The nt node's first child is a no node holding the two chains, inherited then synthesized. Its
  // second child, the place of the body, is still empty.
  EXPECT_EQ(definition, "nt[\"r\"](no(at[\"env\"](-, -, ty[5]), at[\"val\"](-, tk[-1], ty[1])), -)");
}

// Each new attribute takes the older chain as its first child: after !a and !b, b is the outer
// node and a sits inside it. Mixing the two kinds in one head does not mix the chains.
TEST_F(RuleHeads, AttributesChainNewestFirstWithDeclaredTypes) {
  std::string inherited, synthesized, t;
  KitRun run = Open("type T;\nr !a : int !b : T ^c : bool ^d : str", 1, [&](GoalState&, OpenedRule* r) {
    // A declared type is numbered by the string id of its name, so the expected text has to be
    // built from the id and cannot be a fixed number.
    t = std::to_string(StringId("T"));
    inherited = TreeText(r->inherited.get());
    synthesized = TreeText(r->synthesized.get());
    return true;
  });
  ASSERT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(inherited, "at[\"b\"](at[\"a\"](-, -, ty[1]), -, ty[" + t + "])");
  EXPECT_EQ(synthesized, "at[\"d\"](at[\"c\"](-, tk[-1], ty[2]), tk[-1], ty[6])");
}

// Attribute names share one name space with globals, types, node names, functions and rules, the
// rule being opened included, as "r !r : int" shows. The two kinds differ in their message for a
// missing type: "!x ;" and "^x ;" are reported in different words, while an unknown type name such
// as U gives the same text for both.
TEST_F(RuleHeads, EveryFaultOfAHeadOrANameHasItsMessage) {
  struct Case {
    const char* text;
    // 2 where the clash is with an earlier rule, which must be opened first; otherwise 1.
    int32_t rules;
    const char* message;
  } cases[] = {
      {"r !a : int !a : int", 1, "new inherited attribute name expected here"},
      {"r !a : int ^a : int", 1, "new synthesized attribute name expected here"},
      {"r ^a : int ^a : bool", 1, "new synthesized attribute name expected here"},
      {"global g : int; type X;\nr !g : int", 1, "new inherited attribute name expected here"},
      {"type T;\nr !T : int", 1, "new inherited attribute name expected here"},
      {"type T (n);\nr ^n : int", 1, "new synthesized attribute name expected here"},
      {"funct f; type X;\nr ^f : int", 1, "new synthesized attribute name expected here"},
      {"q\nr !q : int", 2, "new inherited attribute name expected here"},
      {"q\nr ^q : int", 2, "new synthesized attribute name expected here"},
      {"r !r : int", 1, "new inherited attribute name expected here"},
      {"r ! ;", 1, "new inherited attribute name expected here"},
      {"r ! int : int", 1, "new inherited attribute name expected here"},
      {"r ^ 5", 1, "new synthesized attribute name expected here"},
      {"r !x ;", 1, "invalid inherited attribute type"},
      {"r !x : 5", 1, "invalid inherited attribute type"},
      {"r ^x ;", 1, "attribute type expected here"},
      {"r ^x : 'int'", 1, "attribute type expected here"},
      {"r !x : U", 1, "invalid or undefined type"},
      {"r ^x : U", 1, "invalid or undefined type"},
      {"q\nq", 2, "name q already defined"},
      {"type T;\nT", 1, "name T already defined"},
      {"global g : int; type X;\ng", 1, "name g already defined"},
      {"funct f; type X;\nf", 1, "name f already defined"},
      {"type T (n);\nn", 1, "name n already defined"},
  };
  for (const Case& c : cases) {
    KitRun run = Open(c.text, c.rules);
    // A fault aborts the run; it does not come back as a false result from OpenRule.
    EXPECT_FALSE(run.returned) << c.text;
    EXPECT_EQ(run.abort_message, c.message) << c.text;
  }
}

// Opens no rule through Open, so the scanner stands on q and the step itself takes each name and
// defines it. That gives access to the environments before, between and after the two definitions.
TEST_F(RuleHeads, ANewRuleNamesTheCurrentRuleAndHeadsTheDefinitionList) {
  std::string current, definitions, q_entry;
  const trees* current_node = nullptr;
  bool same_current = false, r_defined = false;
  int32_t q = 0, r = 0;
  KitRun run = Open("q\nr", 0, [&](GoalState& g, OpenedRule*) {
    LocalTree before, after;
    ntlookup(kKeyCurrentRule, g.environment.Share(), &before);
    // The address stays valid for the later comparison because before keeps its hold on the node
    // until the step ends.
    current_node = before.get();
    q = StringId("q");
    r = StringId("r");
    LocalTree env_q, env_r;
    Ref<trees> def_q = ReadTree("nt[\"q\"](-, -)");
    Ref<trees> def_r = ReadTree("nt[\"r\"](-, -)");
    // MachTok3 must consume a name before ntnewdefine enters it, and the second definition builds
    // on env_q, not on the starting environment; otherwise q would be missing from env_r.
    bool ok = MachTok3(nullptr) && ntnewdefine(q, g.environment.Share(), def_q.Share(), &env_q) &&
              MachTok3(nullptr) && ntnewdefine(r, env_q.Share(), def_r.Share(), &env_r);
    ntlookup(kKeyCurrentRule, env_r.Share(), &after);
    same_current = after.get() == current_node;
    current = TreeText(after.get());
    // g.definitions is not reassigned in this step, so seeing both rules here shows that the list
    // is changed inside its own node.
    definitions = TreeText(g.definitions.get());
    q_entry = EntryOf(env_r.Share(), "q");
    // Defining r leaves the defined set of env_q as it was, although the current rule's node is
    // shared and already names r.
    r_defined = Defined(env_r.Share(), "r") && !Defined(env_q.Share(), "r");
    return ok;
  });
  ASSERT_TRUE(run.result) << run.abort_message;
  EXPECT_TRUE(same_current);
  EXPECT_EQ(current, "nt[" + std::to_string(r) + "]");
  // Newest first: r's link holds q's link as its first child and its own definition as its second.
  EXPECT_EQ(definitions, "lx(nt[" + std::to_string(r) + "](nt[" + std::to_string(q) +
                             "](-, nt[\"q\"](-, -)), nt[\"r\"](-, -)), -)");
  EXPECT_EQ(q_entry, "nt[\"q\"](-, -)");
  EXPECT_TRUE(r_defined);
}

// The same call fills whichever place is still empty: the first call stores the head, the second
// the body, and a third finds both taken, returns false and changes nothing.
TEST_F(RuleHeads, NtfillStoresTheHeadThenTheBodyThenFails) {
  std::string states[3];
  bool results[3] = {};
  bool same_no = true;
  KitRun run = Open("", 0, [&](GoalState&, OpenedRule*) {
    Ref<trees> r = ReadTree("nt[\"R\"](-, -)");
    Ref<trees> head = ReadTree("no[1](at[\"a\"](-, -, ty[1]), -)");
    results[0] = ntntfill(head.Share(), r.Share());
    states[0] = TreeText(r.get());
    results[1] = ntntfill(ReadTree("tk[300](-)"), r.Share());
    states[1] = TreeText(r.get());
    // Taken after the body is stored: the text of the head is unchanged, but its node is no longer
    // the one passed in.
    same_no = ChildOf(r.get(), kRuleHead).get() == head.get();
    results[2] = ntntfill(ReadTree("tk[301](-)"), r.Share());
    states[2] = TreeText(r.get());
    // A target that is not an nt node is refused with false, not with an abort, so the step can
    // return the negation.
    return !ntntfill(head.Share(), ReadTree("at(-, -, -)"));
  });
  ASSERT_TRUE(run.result) << run.abort_message;
  EXPECT_TRUE(results[0]);
  EXPECT_EQ(states[0], "nt[\"R\"](no[1](at[\"a\"](-, -, ty[1]), -), -)");
  EXPECT_TRUE(results[1]);
  EXPECT_EQ(states[1], "nt[\"R\"](no[1](at[\"a\"](-, -, ty[1]), -), tk[300](-))");
  EXPECT_FALSE(same_no) << "the head's no node is made anew";
  EXPECT_FALSE(results[2]);
  EXPECT_EQ(states[2], states[1]);
}

// The chain is b holding a, yet with both missing the message names a: the older end is tested
// first. The message moves on to b once a is in the set.
TEST_F(RuleHeads, IsdefinedNamesTheEarliestDeclaredMissingAttribute) {
  struct Case {
    const char* defined;  // the names of the set, besides the declared ones
    const char* message;  // "" when every attribute is defined
  } cases[] = {
      {"", "undefined attribute a"},
      {"b", "undefined attribute a"},
      {"a", "undefined attribute b"},
      {"a b", ""},
  };
  for (const Case& c : cases) {
    KitRun run = Open("r ^a : int ^b : int", 1, [&](GoalState& g, OpenedRule* r) {
      AttrEnv e;
      e.Unpack(g.environment.Share());
      std::string names = c.defined;
      // Names are one letter with a blank between, hence the step of 2: "a b" gives a at 0 and b
      // at 2, and "" adds nothing. Adding yields a new set number, which must be carried into
      // e.defined for the next round.
      for (size_t at = 0; at < names.size(); at += 2) {
        LocalInt set;
        fnaddset(StringId(names.substr(at, 1)), e.defined, &set);
        e.defined = set.value;
      }
      return ntisdefined(e.defined, r->synthesized.Share());
    });
    EXPECT_EQ(run.abort_message, c.message) << c.defined;
    EXPECT_EQ(run.result, *c.message == 0) << c.defined;
  }
}

// The third tree hides a vr node in the older link of an at node. Attribute 5 is not in the empty
// set, but the walk meets the wrong node first and returns false before it could abort over 5.
TEST_F(RuleHeads, IsdefinedAcceptsTheEmptyChainAndRefusesOtherNodesQuietly) {
  KitRun run = Open("", 0, [](GoalState&, OpenedRule*) {
    return ntisdefined(0, nullptr) && !ntisdefined(0, ReadTree("vr(ty[1])")) &&
           !ntisdefined(0, ReadTree("at[5](vr(ty[1]), -, ty[1])"));
  });
  EXPECT_TRUE(run.result) << run.abort_message;
}

// The new text has no child places: nt["old"](-, -) reads nt[77] afterwards, so more than the
// number changes. The tv node keeps both its number and its form.
TEST_F(RuleHeads, CamefromRenamesOnlyAnNtNode) {
  std::string renamed, other;
  KitRun run = Open("", 0, [&](GoalState&, OpenedRule*) {
    Ref<trees> node = ReadTree("nt[\"old\"](-, -)");
    Ref<trees> tv = ReadTree("tv[2]");
    bool ok = ntcamefrom(77, node.Share()) && !ntcamefrom(78, tv.Share());
    renamed = TreeText(node.get());
    other = TreeText(tv.get());
    return ok;
  });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(renamed, "nt[77]");
  EXPECT_EQ(other, "tv[2]");
}

TEST_F(RuleHeads, TheEntryTracesShowNodeBeforeName) {
  KitRun run = Open("", 0, [](GoalState&, OpenedRule*) {
    Debugging = 1;
    // The calls are joined by &&, so one that fails would also suppress the traces of those after
    // it. The traces turn the argument order round: ntcamefrom(77, node) prints the node and then
    // 77, and ntntfill prints the nt node before the head.
    bool ok = ntcamefrom(77, ReadTree("nt")) && ntisdefined(0, nullptr) && ntntfill(ReadTree("ty[4]"), ReadTree("nt"));
    Debugging = 0;
    return ok;
  });
  ASSERT_TRUE(run.result);
  EXPECT_TRUE(std::regex_search(run.debug, std::regex(R"(\+camefrom \d+<nt >, 77\n)"))) << run.debug;
  EXPECT_TRUE(std::regex_search(run.debug, std::regex(R"(\+isdefined <>, 0\{\}\n)"))) << run.debug;
  EXPECT_TRUE(std::regex_search(run.debug, std::regex(R"(\+ntfill \d+<nt >, \d+<ty >)"))) << run.debug;
  EXPECT_NE(run.debug.find("-ntfill true"), std::string::npos) << run.debug;
}

TEST_F(RuleHeads, AtTheRulesEndItsAttributesAreGoneAndItsNameStays) {
  std::string a_after, r_after;
  bool a_defined = true, r_defined = false;
  // Goes round Open because the merge has to happen between the two openings, while Open opens its
  // rules back to back.
  KitRun run = RunFragment("mox G:\nr !a : int ^b : int\nq !a : bool\n", [&](GoalFrame& nt, GoalState& g) {
    OpenedRule r, q;
    LocalTree merged;
    bool ok = GoalDeclarations(nt, g) && OpenRule(nt, g, 0, r) && ntdatamerge(r.start.Share(), r.env.Share(), &merged);
    a_after = EntryOf(merged.Share(), "a") + EntryOf(merged.Share(), "b");
    r_after = EntryOf(merged.Share(), "r");
    a_defined = Defined(merged.Share(), "a");
    r_defined = Defined(merged.Share(), "r");
    // Take empties merged, so the lookups above must come first. Rule q is then opened in the
    // merged environment, where the name a is free again and may return with another type, bool in
    // place of int.
    g.environment = merged.Take();
    return ok && OpenRule(nt, g, 0, q) && TreeText(q.inherited.get()) == "at[\"a\"](-, -, ty[2])";
  });
  EXPECT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(a_after, "(absent)(absent)");
  // The definition keeps its attributes although their own entries are gone, so the head can still
  // be read after the rule has ended.
  EXPECT_EQ(r_after, "nt[\"r\"](no(at[\"a\"](-, -, ty[1]), at[\"b\"](-, tk[-1], ty[1])), -)");
  EXPECT_FALSE(a_defined);
  EXPECT_TRUE(r_defined);
}

}  // namespace
}  // namespace mox::testing
