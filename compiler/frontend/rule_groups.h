// What parser and transformer rule bodies share: the branches of a part, a
// group or an alternation, joined into a left-nested al, and the iteration
// marks after a group.
#pragma once

#include <cstdint>
#include <utility>

#include "compiler/frontend/token_codes.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "grammar_lib/tables/token_match.h"

namespace mox {

// What a branch, an alternative or a term gives: the environment after it,
// its tree and whether it can never fail.
struct Branch {
  Ref<trees> env, body;
  bool unfailing = false;
};

// The exit of a nonterminal that gives a branch: its environment, tree and
// flag to the out-boxes.
template <class Frame>
bool ExitWith(Frame& nt, Branch& x, __tree__* env_out, __tree__* tree_out, __bool__* unfailing_out) {
  return nt.Exit(OutTable(env_out, std::move(x.env)), OutTree(tree_out, std::move(x.body)),
                 OutBool(unfailing_out, x.unfailing));
}

// so_far { sep read }: each further branch begins with the separator,
// starts from the environment the first one started from (ntsplitalt), is
// read by read(environment, branch), which may add steps of its own, and is
// joined (ntjoinalt); the tree becomes al(tree, branch). so_far keeps its
// flag.
template <class Frame, class Read>
bool FurtherBranches(Frame& nt, int32_t sep, const Ref<trees>& start, Branch& so_far, Read read) {
  return nt.Star([&] {
    LocalTree split, joined;
    Branch next;
    return MatchToken(sep) && ntsplitalt(start.Share(), so_far.env.Share(), &split) && read(split.Take(), next) &&
           ntjoinalt(so_far.env.Share(), next.env.Share(), &joined) && Then([&] {
             so_far.env = joined.Take();
             so_far.body = BuildNode(code::kAl, nullptr, std::move(so_far.body), std::move(next.body));
           });
  });
}

// The iteration kinds of ntexiter.
enum IterKind : int32_t { kIterNone = 0, kIterOption = 1, kIterPlus = 2, kIterStar = 3, kIterSeparated = 4 };

// After a group G: "*" st(G) kind 3 unfailing, "+" pl(G) kind 2, "?" al(G, -)
// kind 1 unfailing, then the further alternatives given; none of them leaves
// G, kind 0 and the flag as they are.
template <class Frame, class... More>
bool IterationMark(Frame& nt, Branch& x, IterKind& kind, More&&... more) {
  auto mark = [&](int32_t token, IterKind k, bool unfailing, auto build) {
    return MatchToken(token) && Then([&] {
             kind = k;
             x.body = build(std::move(x.body));
             x.unfailing = unfailing;
           });
  };
  return nt.Opt(
      [&] {
        return mark(tok::kStar, kIterStar, true,
                    [](Ref<trees> g) { return BuildNode(code::kSt, nullptr, std::move(g)); });
      },
      [&] {
        return mark(tok::kPlus, kIterPlus, false,
                    [](Ref<trees> g) { return BuildNode(code::kPl, nullptr, std::move(g)); });
      },
      [&] {
        return mark(tok::kQuestion, kIterOption, true,
                    [](Ref<trees> g) { return BuildNode(code::kAl, nullptr, std::move(g), nullptr); });
      },
      std::forward<More>(more)...);
}

}  // namespace mox
