// Deep equality of trees, and where a node occurs inside another.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"

namespace mox {

// True when a and b are equal in depth: the same marks and values, and equal
// slots (serials do not count). Nodes on a cycle compare equal when both
// reach the pair being compared at the same time. Consumes both.
bool comparetree(Ref<trees> a, Ref<trees> b);

// The near-subtree bound: while it is 0, NearSubTree finds nothing and
// replacetree looks for no cycle.
extern int32_t NearSubBound;

// The path of x inside t through children only, at most depth levels down
// (one hex digit per level, the top level lowest), or -1. Consumes x and t.
int32_t NearSubTree(int32_t depth, Ref<trees> x, Ref<trees> t);

}  // namespace mox
