#include "compiler/frontend/parser_rules.h"

#include <utility>

#include "compiler/frontend/parser_terms.h"
#include "compiler/frontend/rule_opening.h"
#include "compiler/frontend/source_line.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/rule_heads.h"
#include "grammar_lib/token_match.h"

namespace mox {
namespace {

// What a part, an alternative or a term gives: the environment after it,
// its tree and whether it can never fail.
struct Branch {
  Ref<trees> env, body;
  bool unfailing = false;
};

using BranchReader = bool (*)(Ref<trees>, __tree__*, __tree__*, __bool__*);

// branch := what the reader reads in env.
bool Read(BranchReader reader, Ref<trees> env, Branch& branch) {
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

// first { sep split [wrap the first once] reader [wrap] join al }: every
// further branch starts from start, the environment the first one started
// from; first becomes the joined environment and the left-nested al, and
// keeps its own flag.
bool FurtherBranches(RuleFrame& nt, int32_t sep, BranchReader reader, const Ref<trees>& start, Branch& first) {
  bool wrapped = false;
  return nt.Star([&] {
    LocalTree split, joined;
    Branch next;
    return MatchToken(sep) && ntsplitalt(start.Share(), first.env.Share(), &split) &&
           nt.Opt([&] { return first.unfailing && !wrapped && Then([&] { wrapped = true; }) && Wrap(first.body); }) &&
           Read(reader, split.Take(), next) && nt.Opt([&] { return next.unfailing && Wrap(next.body); }) &&
           ntjoinalt(first.env.Share(), next.env.Share(), &joined) && Then([&] {
             first.env = joined.Take();
             first.body = BuildNode(code::kAl, nullptr, std::move(first.body), std::move(next.body));
           });
  });
}

}  // namespace

void AppendToSequence(Ref<trees>& tree, bool& unfailing, Ref<trees> item, bool item_unfailing) {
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
  nt.ok = OpenRuleHead(nt, kRuleKindParser, env, rule) && MatchToken(tok::kArrow) &&
          Read(&ntparsre, rule.env.Share(), part) &&
          FurtherBranches(nt, tok::kArrow, &ntparsre, rule.env, part) && nt.Err(2) &&
          MatchToken(tok::kSemicolon) && ntntfill(std::move(part.body), rule.definition.Share()) &&
          ntdatamerge(rule.start.Share(), std::move(part.env), &merged);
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
  nt.ok = Read(&ntparsalt, env.Share(), alt) && FurtherBranches(nt, tok::kBar, &ntparsalt, env, alt);
  return nt.Exit(OutTable(env_out, std::move(alt.env)), OutTree(body_out, std::move(alt.body)),
                 OutBool(unfailing_out, alt.unfailing));
}

bool parsre_err(int32_t k) { return NoMessages(k); }

// parsalt -> { parsterm }
bool ntparsalt(Ref<trees> env, __tree__* env_out, __tree__* body_out, __bool__* unfailing_out) {
  NtFrame nt("ntparsalt", &parsalt_err, AsTable(env.get()));
  Branch alt{env.Share(), nullptr, true};
  nt.ok = nt.Star([&] {
    Branch term;
    return Read(&ntparsterm, alt.env.Share(), term) && Then([&] {
             alt.env = std::move(term.env);
             AppendToSequence(alt.body, alt.unfailing, std::move(term.body), term.unfailing);
           });
  });
  return nt.Exit(OutTable(env_out, std::move(alt.env)), OutTree(body_out, std::move(alt.body)),
                 OutBool(unfailing_out, alt.unfailing));
}

bool parsalt_err(int32_t k) { return NoMessages(k); }

// NewDoLino(S) -> do[S empty: SourceLineNumber](S, -)
bool ntNewDoLino(Ref<trees> body, __tree__* wrapped_out) {
  NtFrame nt("ntNewDoLino", &NewDoLino_err, AsTree(body.get()));
  LocalTree line;
  nt.ok = nt.Opt([&] { return IsNullRef(body.get()) && ntSourceLineNumber(&line); });
  return nt.Exit(OutTree(wrapped_out, BuildNode(code::kDo, line.Take(), std::move(body), nullptr)));
}

bool NewDoLino_err(int32_t k) { return NoMessages(k); }

}  // namespace mox
