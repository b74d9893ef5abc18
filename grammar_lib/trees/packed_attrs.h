// Packed attributes: a kind-7 node that carries a whole attribute
// environment through the compiler's rules as one value: w1 the count D,
// child 1 the symbol table T, children 2-4 the set leaves of the defined
// names A, the names updated in the current loop U and the token codes in
// use C (null for empty sets), child 5 the definition list L. Packing and
// unpacking take the parts in the order T, A, U, C, L, D.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"

namespace mox {

// box := a new packed node of the six parts (T and L consumed); true. False
// without a box (the parts are dropped).
bool fnpackattributes(Ref<trees> table, int32_t defined, int32_t updated, int32_t codes, Ref<trees> list,
                      int32_t count, __tree__* box);

// Fills the boxes from a packed node p (consumed): the count and the list
// always, the table when it is a symbol-table entry (else null), the three
// set ids. False, with every box untouched, unless p is a packed node and
// the list and count boxes are given; else true when all four conversions
// (table and sets) succeeded.
bool fnunpackatts(Ref<trees> p, __tree__* table, __int__* defined, __int__* updated, __int__* codes,
                  __tree__* list, __int__* count);

}  // namespace mox
