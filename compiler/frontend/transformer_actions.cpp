/*
 * Reads the actions of a transformer alternative and the replacement after "=>", building a tree
 * while the environment is handed from step to step. A group's body reads actions again, so
 * ntmoxSem and ntmoxSemRe recurse through each other. Environment and tree travel together in a
 * Branch, and both are replaced only after a step has succeeded, so a loop can end on a failed try
 * without losing what it has.
 */
#include "compiler/frontend/transformer_actions.h"

#include <utility>

#include "compiler/frontend/expressions.h"
#include "compiler/frontend/rule_calls.h"
#include "compiler/frontend/rule_groups.h"
#include "compiler/frontend/source_line.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "grammar_lib/tables/token_match.h"

namespace mox {
namespace {

// { moxSem }: each action x makes the sequence ca(sequence, x).
template <class Frame>
bool Actions(Frame& nt, Branch& sequence) {
  // An empty sequence is accepted: the first pass fails without taking a token, Star still answers
  // true, and the body stays as it came in.
  return nt.Star([&] {
    LocalTree after, action;
    return ntmoxSem(sequence.env.Share(), &after, &action, nullptr) && Then([&] {
             sequence.env = after.Take();
             sequence.body = BuildNode(code::kCa, nullptr, std::move(sequence.body), action.Take());
           });
  });
}

}  // namespace

// moxSem -> "(" initer moxSemRe [error 1] ")" ( "*" | "+" | "?" | ) exiter | semantix(0, -, true)
bool ntmoxSem(Ref<trees> env, __tree__* env_out, __tree__* action_out, __bool__* unfailing_out) {
  NtFrame nt("ntmoxSem", &moxSem_err, AsTable(env.get()));
  Branch x;
  nt.ok = nt.Alt(
      [&] {
        LocalTree start, body, group, exited;
        IterKind kind = kIterNone;
        // Error 1 is set only once the body is read, so a body followed by anything but ")" ends
        // the compile with that message inside Alt. A first token other than "(" fails with number
        // 0 and nothing taken, and the second alternative is tried with the same env, which is why
        // env is shared here.
        return MatchToken(tok::kLeftParen) && ntiniter(env.Share(), &start) &&
               ntmoxSemRe(start.Take(), &group, &body) && Then([&] { x.body = body.Take(); }) && nt.Err(1) &&
               MatchToken(tok::kRightParen) && IterationMark(nt, x, kind) &&
               ntexiter(kind, env.Share(), group.Take(), &exited) && Then([&] {
                 x.env = exited.Take();
                 x.unfailing = false;
               });
      },
      [&] { return ReadSemantix(0, env, x); });
  return ExitWith(nt, x, env_out, action_out, unfailing_out);
}

bool moxSem_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {{1, "ill-formed transformer action, looking for ')'"}};
  return ErrorCompanion(k, kMessages);
}

// moxSemRe -> { moxSem } { "|" { moxSem } }
bool ntmoxSemRe(Ref<trees> env, __tree__* env_out, __tree__* tree_out) {
  NtFrame nt("ntmoxSemRe", &moxSemRe_err, AsTable(env.get()));
  Branch first{env.Share(), nullptr};
  nt.ok = Actions(nt, first) && FurtherBranches(nt, tok::kBar, env, first, [&](Ref<trees> split, Branch& next) {
            next.env = std::move(split);
            return Actions(nt, next);
          });
  return nt.Exit(OutTable(env_out, std::move(first.env)), OutTree(tree_out, std::move(first.body)));
}

bool moxSemRe_err(int32_t k) { return NoMessages(k); }

// xformto(t0) -> SourceLineNumber gexpn: ca(t0, xf(e, line)) { semantix(0, tree, false) }
bool ntxformto(Ref<trees> start, Ref<trees> env, __tree__* env_out, __tree__* tree_out) {
  NtFrame nt("ntxformto", &xformto_err, AsTree(start.get()), AsTable(env.get()));
  LocalTree line, after, expression, type;
  Branch x;
  // The line is read first, while the expression's first token is still the current one; after
  // ntgexpn it could be a later line.
  nt.ok = ntSourceLineNumber(&line) && ntgexpn(0, env.Share(), &after, &expression, &type) && Then([&] {
            x.env = after.Take();
            x.body = BuildNode(code::kCa, nullptr, std::move(start),
                               BuildNode(code::kXf, nullptr, expression.Take(), line.Take()));
          }) &&
          nt.Star([&] {
            LocalTree extended_env, extended;
            // The tree is shared, not moved, into the call: the pass that finds no further call
            // fails, and x.body must then still hold the result.
            return ntsemantix(0, x.body.Share(), false, x.env.Share(), &extended_env, &extended, nullptr) && Then([&] {
                     x.env = extended_env.Take();
                     x.body = extended.Take();
                   });
          });
  return nt.Exit(OutTable(env_out, std::move(x.env)), OutTree(tree_out, std::move(x.body)));
}

bool xformto_err(int32_t k) { return NoMessages(k); }

}  // namespace mox
