// Operations on the sets of the set store, by id. Ids not in use read as the
// empty set. Results go into an int box; without a box an operation answers
// false.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"

namespace mox {

bool fninset(int32_t e, int32_t set);
bool fnnotinset(int32_t e, int32_t set);
// box := set when e is in it, else the set with e added.
bool fnaddset(int32_t e, int32_t set, __int__* box);
bool fnintersect(int32_t a, int32_t b, __int__* box);
bool fnunion(int32_t a, int32_t b, __int__* box);
bool fndifference(int32_t a, int32_t b, __int__* box);
// box := the smallest positive int not in set; true.
bool FirstFreeInt(int32_t set, __int__* box);
// box := the element at position n (0 the largest); false past the end or for set <= 0.
bool fnsetelem(int32_t n, int32_t set, __int__* box);
bool IsSubset(int32_t a, int32_t b);
bool fnsetsize(int32_t set, __int__* box);
bool fnsetbox(int32_t set, __int__* box);
// box := set and true when set is an id in use.
bool fnsetcheck(int32_t set, __int__* box);

// Writes " " id "{" elements "}" to the debug channel. A positive limit shows
// at most that many elements, then ".."; a limit of -n shows only elements
// <= n or >= 255 and writes ".." once where the first hidden one stands;
// 0 shows all.
void myShoSet(int32_t set, int32_t limit);
// myShoSet with all elements at Debugging > 1, else at most 9.
void ShoSett(int32_t set);

}  // namespace mox
