// Reading and replacing the slots of a node and reading an int from a tree.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"

namespace mox {

// Slot n of t (0 the attribute, 1..8 the children; n is taken modulo 32):
// null when t is a leaf, n > 8, or t is a symbol-table entry and n > 1.
// Consumes t.
Ref<trees> SubTree(Ref<trees> t, int32_t n);

// Stores v (consumed) in slot n of t (borrowed) under the rules of SubTree,
// dropping the old content; outside the rules v is dropped.
void PutSubTree(trees* t, int32_t n, Ref<trees> v);

// The int of a tree: leaves give their value, an entry its level, a node the
// int of its attribute; null, kind 0 and kind 7 give 0. Consumes t.
int32_t treeint(Ref<trees> t);
int32_t treeint2(Ref<trees> t);
// The same, borrowing t.
int32_t TreeIntOf(const trees* t);

Ref<trees> TreeSelf(Ref<trees> t);

}  // namespace mox
