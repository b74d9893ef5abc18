// The halt fix of the deterministic machine: every move on the halt class
// (end of input) is replaced by the moves its target state makes on the
// classes its source state has no move of its own for, with the halt
// move's actions joined to theirs. A token so ends on the character that
// starts the next one.
#pragma once

#include <cstdint>

namespace mox::scanner_gen {

// Rewrites the DFSM table in place for the halt class h: the halt entry
// takes the first such move found from the top of the table, the others
// are appended, and a halt move with none is deleted. True.
bool FixHalts(int32_t h);

}  // namespace mox::scanner_gen
