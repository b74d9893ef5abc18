/*
 * Reads a parser rule from its head to the closing ";" and builds its body tree. Control goes down
 * from ntparsrule through ntparsre to ntparsalt, which takes terms until none starts, and
 * ntparsfact comes back into ntparsre for a parenthesised group. Each level hands its caller an
 * environment, a tree and an unfailing flag, held here in a Branch. The flag decides how terms are
 * chained and which alternatives are wrapped.
 */
#include "compiler/frontend/parser_rules.h"

#include <utility>

#include "compiler/frontend/parser_terms.h"
#include "compiler/frontend/rule_groups.h"
#include "compiler/frontend/rule_opening.h"
#include "compiler/frontend/source_line.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "grammar_lib/tables/token_match.h"

namespace mox {
namespace {

using BranchReader = bool (*)(Ref<trees>, __tree__*, __tree__*, __bool__*);

// branch := what the reader reads in env.
bool Read(BranchReader reader, Ref<trees> env, Branch& branch) {
  // The branch is filled after the reader succeeds, so a failed read leaves it as it was.
  LocalTree e, body;
  LocalBool unfailing;
  return reader(std::move(env), &e, &body, &unfailing) && Then([&] {
           branch.env = e.Take();
           branch.body = body.Take();
           branch.unfailing = unfailing.value != 0;
         });
}

// body := NewDoLino(body).
bool Wrap(Ref<trees>& body) {
  LocalTree wrapped;
  return ntNewDoLino(std::move(body), &wrapped) && Then([&] { body = wrapped.Take(); });
}

// The further branches after first, each read by the reader: the first
// branch is wrapped once, at the start of the second, when it is unfailing,
// and every later one that is unfailing is wrapped.
bool WrappedBranches(RuleFrame& nt, int32_t sep, BranchReader reader, const Ref<trees>& start, Branch& first) {
  // FurtherBranches turns first.body into al(...) but leaves first.unfailing set, so without this
  // flag a third branch would wrap the whole al again. With three branches, the first of them
  // st(A), the result is al(al(do(st(A), -), p2), p3).
  bool wrapped = false;
  return FurtherBranches(nt, sep, start, first, [&](Ref<trees> env, Branch& next) {
    return nt.Opt([&] { return first.unfailing && !wrapped && Then([&] { wrapped = true; }) && Wrap(first.body); }) &&
           Read(reader, std::move(env), next) && nt.Opt([&] { return next.unfailing && Wrap(next.body); });
  });
}

}  // namespace

void AppendToSequence(Ref<trees>& tree, bool& unfailing, Ref<trees> item, bool item_unfailing) {
  // The flag drops before the node is chosen, so the item that can fail is itself joined by ca.
  // Nothing sets it back: st(A), al(B, -), C, st(D) give ca(ca(do(st(A), al(B, -)), C), st(D)).
  if (!item_unfailing) unfailing = false;
  if (IsNullRef(tree.get())) {
    tree = std::move(item);
  } else {
    tree = BuildNode(unfailing ? code::kDo : code::kCa, nullptr, std::move(tree), std::move(item));
  }
}

// parsrule -> name [error 1] head "->" parsre { "->" parsre } [error 2] ";"
bool ntparsrule(Ref<trees> env, __tree__* env_out) {
  NtFrame nt("ntparsrule", &parsrule_err, AsTable(env.get()));
  OpenedRuleHead rule;
  Branch part;
  LocalTree merged;
  // The first part and each further one start from rule.env, not from the part before.
  nt.ok = OpenRuleHead(nt, kRuleKindParser, env, rule) && MatchToken(tok::kArrow) &&
          Read(&ntparsre, rule.env.Share(), part) && WrappedBranches(nt, tok::kArrow, &ntparsre, rule.env, part) &&
          CloseRule(nt, rule, std::move(part.body), std::move(part.env), &merged);
  return nt.Exit(OutTable(env_out, merged.Take()));
}

bool parsrule_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "ill-formed parser non-terminal"},
      {2, "looking for ';' after parse rule"},
  };
  return ErrorCompanion(k, kMessages);
}

// parsre -> parsalt { "|" parsalt }
bool ntparsre(Ref<trees> env, __tree__* env_out, __tree__* body_out, __bool__* unfailing_out) {
  NtFrame nt("ntparsre", &parsre_err, AsTable(env.get()));
  Branch alt;
  nt.ok = Read(&ntparsalt, env.Share(), alt) && WrappedBranches(nt, tok::kBar, &ntparsalt, env, alt);
  return ExitWith(nt, alt, env_out, body_out, unfailing_out);
}

bool parsre_err(int32_t k) { return NoMessages(k); }

// parsalt -> { parsterm }
bool ntparsalt(Ref<trees> env, __tree__* env_out, __tree__* body_out, __bool__* unfailing_out) {
  NtFrame nt("ntparsalt", &parsalt_err, AsTable(env.get()));
  // With no terms this start value is the result: an empty tree that counts as unfailing.
  Branch alt{env.Share(), nullptr, true};
  nt.ok = nt.Star([&] {
    Branch term;
    return Read(&ntparsterm, alt.env.Share(), term) && Then([&] {
             alt.env = std::move(term.env);
             AppendToSequence(alt.body, alt.unfailing, std::move(term.body), term.unfailing);
           });
  });
  return ExitWith(nt, alt, env_out, body_out, unfailing_out);
}

bool parsalt_err(int32_t k) { return NoMessages(k); }

// NewDoLino(S) -> do[S empty: SourceLineNumber](S, -)
bool ntNewDoLino(Ref<trees> body, __tree__* wrapped_out) {
  NtFrame nt("ntNewDoLino", &NewDoLino_err, AsTree(body.get()));
  LocalTree line;
  // An empty alternative thus becomes do[sl[line]](-, -). Left unwrapped as a second branch it
  // would give al(F, -), the very shape that F "?" builds.
  nt.ok = nt.Opt([&] { return IsNullRef(body.get()) && ntSourceLineNumber(&line); });
  return nt.Exit(OutTree(wrapped_out, BuildNode(code::kDo, line.Take(), std::move(body), nullptr)));
}

bool NewDoLino_err(int32_t k) { return NoMessages(k); }

}  // namespace mox
