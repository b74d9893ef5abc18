/*
 * Reads the opening and the end of a grammar rule as && chains, in which a step runs only if those
 * before it succeeded; OpenRuleHead leaves in the OpenedRuleHead the definition node and start
 * environment that CloseRule later fills and merges.
 */
#include "compiler/frontend/rule_opening.h"

#include <utility>

#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/generator_interface.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/rule_heads.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/tree_store.h"

namespace mox {

bool OpenRuleHead(RuleFrame& nt, int32_t kind, const Ref<trees>& env, OpenedRuleHead& rule) {
  LocalInt name;
  LocalTree defined;
  Ref<trees> inherited, synthesized;
  // Zero or more attributes of one kind, each making the chain longer.
  auto attributes = [&](Ref<trees>& chain, auto read) {
    return nt.Star([&] {
      LocalTree longer, next;
      // Chain and environment are replaced only after a successful read, so the round that finds
      // no further attribute leaves them as the last good one did.
      return read(chain.Share(), rule.env.Share(), &longer, &next) && Then([&] {
               chain = longer.Take();
               rule.env = next.Take();
             });
    });
  };
  return MachTok3(&name) && nt.Err(1) && ntProgress(0, name.value) && Then([&] {
           rule.name = name.value;
           rule.definition = BuildNode(code::kNt, fnmakestrtree(name.value), nullptr, nullptr);
         }) &&
         ntnewdefine(rule.name, env.Share(), rule.definition.Share(), &defined) && Then([&] {
           // start and env begin as one environment; the attributes advance env alone, and start
           // stays put for the merge in CloseRule.
           rule.start = defined.Take();
           rule.env = rule.start.Share();
         }) &&
         attributes(inherited, &ntinherits) &&
         attributes(synthesized,
                    [](Ref<trees> chain, Ref<trees> e, __tree__* chain_out, __tree__* env_out) {
                      // Fixes the extra argument at -1, which gives ntderives the four-argument
                      // shape that attributes calls.
                      return ntderives(std::move(chain), std::move(e), -1, chain_out, env_out);
                    }) &&
         ntntfill(BuildNode(code::kNo, fnmakeinttree(kind), std::move(inherited), std::move(synthesized)),
                  rule.definition.Share());
}

bool CloseRule(RuleFrame& nt, const OpenedRuleHead& rule, Ref<trees> body, Ref<trees> end_env, __tree__* merged) {
  return nt.Err(2) && MatchToken(tok::kSemicolon) && ntntfill(std::move(body), rule.definition.Share()) &&
         ntdatamerge(rule.start.Share(), std::move(end_env), merged);
}

}  // namespace mox
