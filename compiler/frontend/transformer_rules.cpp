/*
 * Reads a transformer rule from its name to its ";" by descending one level at a time: the rule
 * reads parts, a part reads an alternation, and an alternation reads alternatives, which return to
 * ntmoxre for a parenthesised group. Each level hands back an environment and a tree, carried in a
 * Branch. Only the environment leaves ntmoxrule, because CloseRule takes the finished body
 * together with it.
 */
#include "compiler/frontend/transformer_rules.h"

#include <utility>

#include "compiler/frontend/rule_groups.h"
#include "compiler/frontend/rule_opening.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/transformer_actions.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/tree_patterns.h"
#include "grammar_lib/tables/token_match.h"

namespace mox {
namespace {

using TreeReader = bool (*)(Ref<trees>, __tree__*, __tree__*);

// branch := what the reader reads in env.
bool Read(TreeReader reader, Ref<trees> env, Branch& branch) {
  // The reader writes its boxes only when it succeeds, so going through local ones leaves branch
  // untouched by a failed read.
  LocalTree e, tree;
  return reader(std::move(env), &e, &tree) && Then([&] {
           branch.env = e.Take();
           branch.body = tree.Take();
         });
}

// moxre ["=>" xformto]: one part of a rule.
bool Part(RuleFrame& nt, Ref<trees> env, Branch& part) {
  // The replacement applies to the whole alternation just read: for a | b => e the part becomes
  // ca(al(a, b), xf(e, line)), not a replacement of b alone.
  return Read(&ntmoxre, std::move(env), part) && nt.Opt([&] {
    LocalTree after, replaced;
    // Once "=>" is taken there is no way back: if ntxformto fails, Opt finds a token taken and
    // ends the compile with the generic syntax error instead of accepting the part without its
    // replacement.
    return MatchToken(tok::kEqualsGreater) && ntxformto(part.body.Share(), part.env.Share(), &after, &replaced) &&
           Then([&] {
             part.env = after.Take();
             part.body = replaced.Take();
           });
  });
}

}  // namespace

// moxrule -> name [error 1] head "->" moxre ["=>" xformto] { "->" moxre ["=>" xformto] } [error 2] ";"
bool ntmoxrule(Ref<trees> env, __tree__* env_out) {
  NtFrame nt("ntmoxrule", &moxrule_err, AsTable(env.get()));
  OpenedRuleHead rule;
  Branch part;
  LocalTree merged;
  // rule.env is shared with the first part because the parts after it start from the same
  // environment. The first "->" is matched here, the later ones as separators by FurtherBranches.
  nt.ok = OpenRuleHead(nt, kRuleKindTransformer, env, rule) && MatchToken(tok::kArrow) &&
          Part(nt, rule.env.Share(), part) &&
          FurtherBranches(nt, tok::kArrow, rule.env, part,
                          [&](Ref<trees> split, Branch& next) { return Part(nt, std::move(split), next); }) &&
          CloseRule(nt, rule, std::move(part.body), std::move(part.env), &merged);
  return nt.Exit(OutTable(env_out, merged.Take()));
}

bool moxrule_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "ill-formed transformer non-terminal"},
      {2, "looking for ';' after transformer rule"},
  };
  return ErrorCompanion(k, kMessages);
}

// moxre -> moxalt { "|" moxalt }
bool ntmoxre(Ref<trees> env, __tree__* env_out, __tree__* tree_out) {
  NtFrame nt("ntmoxre", &moxre_err, AsTable(env.get()));
  Branch alt;
  nt.ok = Read(&ntmoxalt, env.Share(), alt) &&
          FurtherBranches(nt, tok::kBar, env, alt,
                          [](Ref<trees> split, Branch& next) { return Read(&ntmoxalt, std::move(split), next); });
  return nt.Exit(OutTable(env_out, std::move(alt.env)), OutTree(tree_out, std::move(alt.body)));
}

bool moxre_err(int32_t k) { return NoMessages(k); }

// moxalt -> ( "(" moxre [error 1] ")" | recogtree(must match): mt(pattern, -) ) { moxSem: ca(tree, x) }
bool ntmoxalt(Ref<trees> env, __tree__* env_out, __tree__* tree_out) {
  NtFrame nt("ntmoxalt", &moxalt_err, AsTable(env.get()));
  Branch alt;
  // A "(" commits to the group: after it, a failure ends the compile, by message 1 or the generic
  // syntax error, so the pattern reader never sees an alternative that starts with "(".
  nt.ok = nt.Alt(
              [&] {
                return MatchToken(tok::kLeftParen) && Read(&ntmoxre, env.Share(), alt) && nt.Err(1) &&
                       MatchToken(tok::kRightParen);
              },
              [&] {
                LocalTree after, pattern;
                return ntrecogtree(true, 0, 1, nullptr, env.Share(), -1, false, &after, &pattern) && Then([&] {
                         alt.env = after.Take();
                         alt.body = BuildNode(code::kMt, nullptr, pattern.Take(), nullptr);
                       });
              }) &&
          nt.Star([&] {
            // A "(" met here opens a group of actions, since the pattern or group before it is
            // complete. Two actions after pattern p give ca(ca(mt(p, -), x1), x2).
            LocalTree after, action;
            return ntmoxSem(alt.env.Share(), &after, &action, nullptr) && Then([&] {
                     alt.env = after.Take();
                     alt.body = BuildNode(code::kCa, nullptr, std::move(alt.body), action.Take());
                   });
          });
  return nt.Exit(OutTable(env_out, std::move(alt.env)), OutTree(tree_out, std::move(alt.body)));
}

bool moxalt_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {{1, "ill-formed transformer rule syntax, looking for ')'"}};
  return ErrorCompanion(k, kMessages);
}

}  // namespace mox
