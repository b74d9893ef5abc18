// Tree dumps on the debug channel: the one dump every part of the library
// uses to show trees, symbol tables and packed attributes, and the one-line
// traces of trees and tables that generated code writes.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"

namespace mox {

// Set by opening a scope (fnopen): table dumps show each entry's level.
extern int32_t LevelsShown;

// Dumps t (borrowed; the dump mark it sets while it works is cleared again).
// Depth is the number of levels shown (7777 and more shows the first child
// and older table entries briefly); width is the indentation level: below
// 60 the node starts a new line indented by width dots, 60 and more keeps it
// on the current line. A negative width w works as -w - 1. Nothing is written
// while Debugging is negative. Dump slots and trim entries shorten what is
// shown again.
void ShoTreDeep(const trees* t, int32_t depth, int32_t width);

// A blank, t dumped (depth 999 and width 0 at Debugging >= 5, depth 2 and
// width 99 below 2, else depth 9 and width 0), then ",".
void ShoTree(const trees* t);

// A blank, the table dumped (depth 1 and width 99 when it is the last table
// shown; else depth 999 at Debugging > 4, depth 3 at Debugging > 1, nothing
// below), then ";". The table becomes the last one shown.
void ShoTable(trees* table);

// Back to the start state: no last table, levels not shown, dump slots and
// the trim list empty.
void ResetDumpState();

}  // namespace mox
