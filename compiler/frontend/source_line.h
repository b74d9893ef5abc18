// The source line of the current token, and the debug-line window: while
// the tokens read lie near the line the grammar's header names, tracing is
// raised to level 2; away from it tracing is off.
#pragma once

#include "grammar_lib/trees/boxes.h"

namespace mox {

// SourceLineNumber -> sl[line of the current token]. True; the box gets the
// line node. With a debug line N in the global tree slot, a token on lines
// N - 3 to N + 1 sets Debugging to 2, any other line sets Debugging and
// NoisyScan to 0. Without one, lines 0 and 1 set Debugging to 2.
bool ntSourceLineNumber(__tree__* line_box);

}  // namespace mox
