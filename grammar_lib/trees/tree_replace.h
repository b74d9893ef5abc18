// Giving an existing node new content in place, so that every holder of the
// node sees the change.
#pragma once

#include "grammar_lib/trees/trees.h"

namespace mox {

// a takes b's content (b is copied first when others hold it); a keeps its
// serial. Ends the compile when either is not a tree node, or when the
// near-subtree bound is set and a lies inside b (the replacement would make a
// cycle). Consumes both.
void replacetree(Ref<trees> a, Ref<trees> b);

}  // namespace mox
