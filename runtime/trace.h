// Checkpoints: every function brackets its steps with its own name and the
// location of the statement, so a failure report can show where each active
// function stood.
#pragma once

#include "runtime/location.h"

namespace mox {

// The trace belongs to the current process record; until the process layer
// keeps one, the checkpoints are not recorded.
void PushTrace(const char* name, Location location);
void PopTrace();

}  // namespace mox
