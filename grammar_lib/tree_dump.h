// Tree dumps on the debug channel, as the data structures use them in their
// traces. ShoTreDeep writes here the short form of a node (its number and
// "<..>", "<>" for null); the full dump with its slots and trim list comes
// with the dump work, behind the same call.
#pragma once

#include <cstdint>

#include "grammar_lib/trees.h"

namespace mox {

// Set by opening a scope (fnopen): table dumps show each entry's level.
extern int32_t LevelsShown;

// Dumps t (borrowed): depth is the number of levels shown, width the
// indentation (60 and more keeps the node on the current line).
void ShoTreDeep(const trees* t, int32_t depth, int32_t width);

// A blank, the table dumped (depth 1 and width 99 when it is the last table
// shown; else depth 999 at Debugging > 4, depth 3 at Debugging > 1, nothing
// below), then ";". The table becomes the last one shown.
void ShoTable(trees* table);

// Back to the start state: no last table, levels not shown.
void ResetDumpState();

}  // namespace mox
