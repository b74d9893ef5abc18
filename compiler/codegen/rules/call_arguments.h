// The actual arguments of a generated call, written between the caller's
// "(" and the ");" of ntflatpost. So far only the empty chain: a call
// without arguments or receivers writes nothing here. Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/boxes.h"
#include "grammar_lib/trees.h"
#include "runtime/ref.h"

namespace mox::codegen {

// The modes of ntdoargs: inherited arguments of a nonterminal call, of a
// function call, and receivers.
inline constexpr int32_t kArgsOfNonterminal = -1;
inline constexpr int32_t kArgsOfFunction = 0;
inline constexpr int32_t kArgsReceivers = 1;

// doargs(table, int mode, bool written, tree after ^bool written ^tree after
// ^int count) on an argument chain: the empty chain hands written and after
// back unchanged with count 0 and writes nothing. A chain with arguments
// fails: their writers are not built yet.
bool ntdoargs(Ref<trees> table, int32_t mode, bool written_before, Ref<trees> after_before, __bool__* written,
              __tree__* after, __int__* count, Ref<trees> thetree);

bool doargs_err(int32_t k);

}  // namespace mox::codegen
