// Parser sections read from grammar text through the goal's own stages: the
// declarations, then the rule sections, or a step of the test's own after
// the declarations. What the rules left is kept as tree notation: each
// asked-for name's entry in the final environment, the definition list, the
// token-code set and the last scanner state. Expected texts write <'x'> for
// the string id of the literal x and <x> for that of the identifier x
// (Fill), computed inside the run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/tranlist/scan_info.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/trees/tree_store.h"
#include "tests/frontend/goal_harness.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {

class ParserTest : public GoalTest {
 protected:
  // What a parse left.
  struct Parsed {
    KitRun run;
    std::map<std::string, std::string> entries;  // "(absent)" for a name without one
    std::map<std::string, std::string> bodies;   // child 2 of each entry
    std::string definitions;                     // the definition list
    std::string codes;                           // the token-code set
    int32_t states = 0;                          // the last scanner state
  };

  // A step after the declarations, on the goal's values.
  using AfterDeclarations = std::function<bool(GoalFrame&, GoalState&)>;

  // "mox G:\n" + text: the declarations, then the step (by default the rule
  // sections); names are looked up in the environment the step left; the
  // placeholders of the expected texts are resolved in the run.
  Parsed Parse(const std::string& text, const std::vector<std::string>& names,
               const std::vector<std::string>& expected = {}, const AfterDeclarations& step = nullptr) {
    Parsed p;
    ids_.clear();
    p.run = RunFragment("mox G:\n" + text + "\n", [&](GoalFrame& nt, GoalState& g) {
      bool ok = GoalDeclarations(nt, g) && (step ? step(nt, g) : RuleSections(nt, g));
      Keep(g.environment, names, p);
      Resolve(expected);
      return ok;
    });
    return p;
  }

  // The body of rule r in "parser" + the rules is the expected one.
  void ExpectBody(const std::string& rules, const std::string& body) {
    Parsed p = Parse("parser\n" + rules, {"r"}, {body});
    ASSERT_TRUE(p.run.result) << rules << ": " << p.run.abort_message;
    EXPECT_EQ(p.bodies["r"], Fill(body)) << rules;
  }

  // The text with its placeholders replaced by the ids resolved in the run.
  std::string Fill(const std::string& text) const {
    std::string out;
    auto at = text.cbegin();
    for (std::sregex_iterator m(text.begin(), text.end(), Placeholder()), end; m != end; ++m) {
      out.append(at, (*m)[0].first);
      auto id = ids_.find((*m)[0].str());
      out += id == ids_.end() ? "<unresolved>" : std::to_string(id->second);
      at = (*m)[0].second;
    }
    out.append(at, text.cend());
    return out;
  }

  // The string id of the text, leaving the current token's id alone, so a
  // step may ask before it reads on.
  static int32_t IdBeforeReading(const std::string& text, int32_t category = 2) {
    int32_t current = RecentStrx;
    int32_t id = StringId(text, category);
    RecentStrx = current;
    return id;
  }

  // The environment with its last scanner state set to d.
  static bool SetStates(GoalState& g, int32_t d) {
    AttrEnv e;
    LocalTree packed;
    return e.Unpack(g.environment.Share()) && Then([&] { e.states = d; }) && e.Pack(&packed) &&
           Then([&] { g.environment = packed.Take(); });
  }

  // The token set and the scanner information as n scanner rules leave
  // them: the numbers 2 to n + 1 in the set, n + 1 the largest token.
  static bool AsAfterScannerRules(GoalState& g, int32_t n) {
    AttrEnv e;
    LocalTree packed;
    LocalInt codes;
    bool ok = e.Unpack(g.environment.Share());
    for (int32_t token = 2; ok && token <= n + 1; ++token) {
      ok = fnaddset(token, e.codes, &codes);
      e.codes = codes.value;
    }
    return ok && e.Pack(&packed) && ntputscaninfo(3, nullptr, 0, n + 1, nullptr, nullptr, g.scan_info.Share()) &&
           Then([&] { g.environment = packed.Take(); });
  }

 private:
  static const std::regex& Placeholder() {
    static const std::regex placeholder("<'([^']*)'>|<(\\w+)>");
    return placeholder;
  }

  void Resolve(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      for (std::sregex_iterator m(text.begin(), text.end(), Placeholder()), end; m != end; ++m) {
        ids_[(*m)[0].str()] = (*m)[1].matched ? StringId((*m)[1].str(), 1) : StringId((*m)[2].str());
      }
    }
  }

  static void Keep(const Ref<trees>& env, const std::vector<std::string>& names, Parsed& p) {
    AttrEnv e;
    if (!e.Unpack(env.Share())) return;
    for (const std::string& name : names) {
      LocalTree value;
      p.entries[name] = ntlookup(StringId(name), env.Share(), &value) ? TreeText(value.get()) : "(absent)";
      p.bodies[name] = TreeText(ChildOf(value.get(), kRuleBody).get());
    }
    p.definitions = TreeText(e.list.get());
    p.codes = TreeText(fnmakesettree(e.codes).get());
    p.states = e.states;
  }

  std::map<std::string, int32_t> ids_;
};

}  // namespace mox::testing
