// Following a TreePath down a tree and testing the node it reaches. A path is
// read one hex digit at a time from the lowest: 1..7 go to that child, 8 to
// slot 0 (the attribute), 9..15 compare the node code with the mark and end
// the path, 0 ends it.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"

namespace mox {

// True when the path can be followed and its test holds; box := the node
// reached (null when the path ends on a missing child). Consumes t.
bool treeparx(Ref<trees> t, int32_t path, int32_t mark, __tree__* box);

}  // namespace mox
