// The reduction of the state table in the image (row r, class y at cell
// 8 + r * w + y; -1 empty, else code * 4096 + next row): equal rows and
// rows without any move are merged into the lowest row that matches, and
// comment-like rows take their common move on class 0 too.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"

namespace mox::scanner_gen {

// Merges until a whole pass over the pairs (i < j) finds none: row j
// equal to row i, or all empty. new_n := the rows left. True.
bool ntReduceStates(int32_t n, int32_t w, __int__* new_n);
bool ReduceStates_err(int32_t k);

// Row j removed in favour of row i: moves into j go to i, next rows above
// j go down by one, the rows above j move up. new_n := n - 1. True.
bool ntMoveState(int32_t n, int32_t w, int32_t j, int32_t i, __int__* new_n);
bool MoveState_err(int32_t k);

// A row with no move on class 0 whose classes 1 to 3 and at least five of
// the classes from 4 on share one move v above 0 gets v on class 0 too
// ("ZZ" row and a blank on the debug channel). True.
bool ntIllegals2Comments(int32_t n, int32_t w);
bool Illegals2Comments_err(int32_t k);

}  // namespace mox::scanner_gen
