// Starting and restarting the scanner of a compile, and the position of the
// current token for generated code.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"

namespace mox {

// A first start (restart false) saves the input position for later
// restarts, sets the current and token positions to the driver's start
// position; a restart returns a grammar held in memory to the saved position
// and resets the scanner (ReInit). Either way the last character is cleared,
// the scanner reads the first token (GoGetIt) and the debug log gets
// "- StartScan". True.
bool fnStartScanner(bool restart);

// box := the start position of the current token (line << 12 | column);
// false without a box.
bool fnsrctoklinch(__int__* box);

}  // namespace mox
