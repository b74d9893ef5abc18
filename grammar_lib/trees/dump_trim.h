// The dump-trim list: trim entries that shorten repeated dumps of big nodes.
// A trim entry names a node code (bits 0-7) and a child number (the bits
// above). The first time a dump meets a node of that code in full, the node's
// serial is recorded; later dumps show the named child of that node with
// depth 1 only. Word 0 of the 512-word list holds the number m of trim
// entries (at most 64), words 1..m the entries, newest first, and the words
// after them the serials of the nodes met, most recent first.
#pragma once

#include <array>
#include <cstdint>

#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/trees/trees.h"

namespace mox {

// Adds the trim entry (node code of t, child number k) in front of the list.
// False when the list holds 64 entries, t is null, its code is 256 or more,
// or k does not fit the entry (k < 0 or k >= 2^23). Consumes t.
bool fntrtrtrim(Ref<trees> t, int32_t k);

// One step of the trim rule for trim entry n and the node of the serial:
// when the serial was met before, the negated child number of entry n
// (nothing moves, unless the serial stood beyond position 128: then it moves
// to the front of the nodes met); otherwise the serial is recorded at the
// front (the oldest falls off a full list) and the result is n - 1, the next
// entry to look at.
int32_t TrimListMeet(int32_t serial, int32_t n);

// The trim rule as a dump applies it to a node of the code and serial: the
// entries are scanned from the highest number down; the child number of the
// first applying entry, or 0 when none applies.
int32_t TrimmedChild(int32_t code, int32_t serial);

// The list as it stands (for traces and tests).
const std::array<int32_t, kTrimListWords>& DumpTrimList();

// No trim entries, no nodes met.
void ClearTrimList();

}  // namespace mox
