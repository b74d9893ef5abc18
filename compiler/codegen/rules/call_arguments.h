// The actual arguments of a generated call, written between the caller's
// "(" and the ");" of ntflatpost: the inherited arguments as expressions,
// the receivers as the names of their holders, comma-separated and folded
// at the line limit. The receivers also give the after-call statements:
// per receiver, in argument order, the fetch from its holder (ag), and the
// match of its pattern when it has one. The fetch itself is the ag case of
// ntflatten. Companions without messages. Compile thread only.
#pragma once

#include <cstdint>

#include "compiler/codegen/rules/flatten.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// The modes of ntdoargs: inherited arguments of a nonterminal call, of a
// function call, and receivers.
inline constexpr int32_t kArgsOfNonterminal = -1;
inline constexpr int32_t kArgsOfFunction = 0;
inline constexpr int32_t kArgsReceivers = 1;

// The table holds an entry under this key while scanner actions are
// written.
inline constexpr int32_t kKeyInAction = -3;

// doargs(table, int mode, bool written, tree after ^bool written ^tree after
// ^int count) on an argument chain ar(previous, argument, ty[t]) ending in
// none: the earlier arguments first, each after a comma once one was
// written. Mode above 0: receivers, whose after-call statements are added
// to after; 0 or below: inherited arguments of type t, after unchanged. An
// inherited argument whose tree-path tests fill variables ends the compile
// (OopsFail 96). count := the number of arguments. A chain of another shape
// fails.
bool ntdoargs(Ref<trees> table, int32_t mode, bool written_before, Ref<trees> after_before, __bool__* written,
              __tree__* after, __int__* count, Ref<trees> thetree);
// splitarg(tree after ^tree after) on one receiver: its holder's name; a
// plain variable v adds do(after, ag(v)), a receiver with a pattern
// ca(v, p) adds ca(ca(after, ag(v)), p), or no(ag(v), p) when it is the
// first receiver and p compares mt(eq(..), ..). Any other node fails.
bool ntsplitarg(Ref<trees> after_before, __tree__* after, Ref<trees> thetree);

// 24 of ntflatten: ag(variable), the fetch of a receiver from its holder;
// in a scanner action without the null test of an attribute's holder.
bool FlatCopyBack(const FlattenCall& call);

bool doargs_err(int32_t k);
bool splitarg_err(int32_t k);

}  // namespace mox::codegen
