// The statistics line that ends every compile: nodes made, the use of the
// string table, the nonterminal depth, the set store, the MoxStack and the
// transition tables, each as used / 1024 and limit / 1024.
#pragma once

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// "N-0=0Ki trees, Strs=u/lK, Chrs=u/lK, TreTop=0\n  Deep=u/l, Sets=u/lK,
// Stk=u/lK, -0Kb, Trn==n" (then "/2000,d/8000" once there are transitions,
// and "\n  Pre-mortem logged\"" while tracing).
Ref<Str> StatsReport();

}  // namespace mox
