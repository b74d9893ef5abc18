// The depth-first walk over the call graph that finds cycles of mutually
// calling procedures (strongly connected components) and places each as one
// unit. The path is a stack in table positions: the newest member at SoFar,
// its caller at SoFar + 1, and so on. Marks: a fresh path member gets the
// level's mark a (odd); PathMark is a class base, a multiple of 4, and the
// marks m with m AND NOT 2 = PathMark are its members (PathMark: finished,
// PathMark + 2: still to be examined).
#pragma once

#include <cstdint>

#include "builder/proc_table.h"

namespace mox {

// The position of the callee of p to follow next: the last-listed unplaced
// callee not of the current mark class, else the first-listed unplaced
// callee; 0 when every callee is placed.
int32_t NextPathOut(TablePos p);

// One turn of the walk from PathRoot with the mark a for new path members
// (-5 at the top, PathMark - 1 when nested); 1 when it placed or marked
// anything.
int32_t PathCheck(int32_t a);

}  // namespace mox
