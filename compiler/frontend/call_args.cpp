/*
 * Reads a call's "!" arguments by recursing over the callee's chain, passing a growing argument
 * list and the environment from step to step. Each expression is read in the environment the one
 * before it gave, so the order of the reads matters. For built-in functions the arguments, the
 * receivers and the check for a leftover "^" run in that order, and the call node is built only
 * when all three succeed.
 */
#include "compiler/frontend/call_args.h"

#include <utility>

#include "compiler/frontend/expressions.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/call_receivers.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/tables/token_match.h"

namespace mox {

bool CallList::Keep(const Ref<trees>& list_in, const Ref<trees>& env_in) {
  // Shares rather than takes, because the caller's list and environment are const and stay in use;
  // the constant true lets the call end an && chain.
  list = list_in.Share();
  env = env_in.Share();
  return true;
}

bool CallList::Adopt(LocalTree& list_out, LocalTree& env_out) {
  list = list_out.Take();
  env = env_out.Take();
  return true;
}

// sends -> chain no ("!" [error 1] gexpn sends | ) | chain at sends [error 2] "!" [error 3] gexpn
// [error 4] sameType | chain empty
bool ntsends(Ref<trees> chain, Ref<trees> env, Ref<trees> list, __tree__* list_out, __tree__* env_out) {
  // The out parameters are filled from out at Exit, and each alternative writes out only in its
  // last step, so a failed alternative leaves nothing in it.
  NtFrame nt("ntsends", sends_err, AsTree(chain.get()), AsTable(env.get()), AsTree(list.get()));
  CallList out;
  nt.ok = nt.Alt(
      [&] {
        // The list grows on the way down here: each item is wrapped around the list so far before
        // the recursion, and the innermost frame's result is passed back up unchanged.
        return LaterItems(nt, chain, list, env, out, [&] {
          LocalTree e1, x, t, longer, e2;
          return MatchToken(tok::kBang) && nt.Err(1) && ntgexpn(-1, env.Share(), &e1, &x, &t) &&
                 ntsends(chain.Share(), e1.Take(), BuildNode(code::kAr, nullptr, list.Share(), x.Take(), t.Take()),
                         &longer, &e2) &&
                 out.Adopt(longer, e2);
        });
      },
      [&] {
        LocalTree earlier, e1, e2, x, t;
        Ref<trees> formal;
        // The recursion goes first because the head is the last attribute. With a then b declared
        // and "!x !y" given, the inner frame reads x and returns ar(list, x, type of a); this
        // frame then reads y and wraps that in ar(.., y, type of b).
        return IsCode(chain.get(), code::kAt) &&
               ntsends(ChildOf(chain.get(), kAttrPrevious), env.Share(), list.Share(), &earlier, &e1) &&
               nt.Err(2) && MatchToken(tok::kBang) && nt.Err(3) && ntgexpn(-1, e1.Take(), &e2, &x, &t) &&
               nt.Err(4) && Then([&] { formal = ChildOf(chain.get(), TypeChildOf(code::kAt)); }) &&
               ntsameType(formal.Share(), t.Share()) && Then([&] {
                 // The node records the declared type, not the expression's own.
                 out.list = BuildNode(code::kAr, nullptr, earlier.Take(), x.Take(), std::move(formal));
                 out.env = e2.Take();
               });
      },
      [&] { return chain.get() == nullptr && out.Keep(list, env); });
  return nt.Exit(OutTree(list_out, std::move(out.list)), OutTable(env_out, std::move(out.env)));
}

bool sends_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "attribute expression expected here"},
      {2, "more inherited attributes expected"},
      {3, "attribute expression expected here"},
      {4, "attribute type mismatch"},
  };
  return ErrorCompanion(k, kMessages);
}

bool BuiltInCall(int32_t name, const trees* entry, const Ref<trees>& env, int32_t k, Ref<trees> line,
                 Ref<trees>& call, Ref<trees>& env_out) {
  LocalTree arguments, e1, receivers, e2;
  // The arguments' environment e1 feeds the receivers; call and env_out are assigned only after
  // the end check, so a failure leaves both as they were.
  return ntsends(ChildOf(entry, kCallArguments), env.Share(), nullptr, &arguments, &e1) &&
         ntrecvs(ChildOf(entry, kCallReceivers), e1.Take(), nullptr, k, &receivers, &e2) && ntendrcvs() && Then([&] {
           call = BuildNode(code::kFn, fnmakestrtree(name), arguments.Take(), receivers.Take(),
                            ChildOf(entry, kCallOperand), std::move(line));
           env_out = e2.Take();
         });
}

// endrcvs -> "^" [error 1] fail |
bool ntendrcvs() {
  NtFrame nt("ntendrcvs", endrcvs_err);
  // The false after nt.Err(1) makes a "^" fail with that number in force; the empty second
  // alternative is for any other token.
  nt.ok = nt.Alt([&] { return MatchToken(tok::kCaret) && nt.Err(1) && false; }, [] { return true; });
  return nt.Exit();
}

bool endrcvs_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {{1, "definition has fewer synthesized attributes"}};
  return ErrorCompanion(k, kMessages);
}

}  // namespace mox
