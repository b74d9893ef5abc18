// Opening a rule as the rule parsers open one, for the tests of rule heads
// and rule bodies: the rule's name, the definition node nt["N"](-, -)
// defined with ntnewdefine, the head (inherited attributes, then synthesized
// ones with -1) and the head stored with ntntfill. Runs inside a fragment of
// the goal (goal_harness.h), after the declarations.
#pragma once

#include <cstdint>

#include "compiler/frontend/goal_stages.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/rule_heads.h"

namespace mox::testing {

struct OpenedRule {
  int32_t name = 0;        // the rule's string id
  Ref<trees> definition;   // nt["N"](no[kind](inherited, synthesized), -)
  Ref<trees> start;        // the environment right after the name was defined
  Ref<trees> env;          // the environment after the head
  Ref<trees> inherited;    // the chains, newest first
  Ref<trees> synthesized;
};

// name ("!" name ":" type)* ("^" name ":" type)* on the goal's environment,
// which becomes the environment after the head. The synthesized attributes
// carry the token number (-1: not a scanner rule).
inline bool OpenRule(GoalFrame& nt, GoalState& g, int32_t kind, OpenedRule& rule, int32_t token = -1) {
  LocalInt name;
  LocalTree defined;
  auto attribute = [&](Ref<trees>& chain, auto read) {
    return nt.Star([&] {
      LocalTree longer, env;
      return read(chain.Share(), rule.env.Share(), &longer, &env) && Then([&] {
               chain = longer.Take();
               rule.env = env.Take();
             });
    });
  };
  return MachTok3(&name) && Then([&] {
           rule.name = name.value;
           rule.definition = BuildNode(code::kNt, fnmakestrtree(name.value), nullptr, nullptr);
         }) &&
         ntnewdefine(rule.name, g.environment.Share(), rule.definition.Share(), &defined) && Then([&] {
           rule.start = defined.Take();
           rule.env = rule.start.Share();
         }) &&
         attribute(rule.inherited, &ntinherits) &&
         attribute(rule.synthesized,
                   [token](Ref<trees> chain, Ref<trees> env, __tree__* chain_out, __tree__* env_out) {
                     return ntderives(std::move(chain), std::move(env), token, chain_out, env_out);
                   }) &&
         ntntfill(BuildNode(code::kNo, fnmakeinttree(kind), rule.inherited.Share(), rule.synthesized.Share()),
                  rule.definition.Share()) &&
         Then([&] { g.environment = rule.env.Share(); });
}

}  // namespace mox::testing
