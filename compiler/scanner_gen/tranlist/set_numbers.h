// The one-character sets made first in a compile, so that their ids in the
// set store are fixed: {0} is 1, {x} is x for x from 2 to 256, {1} is 257.
#pragma once

#include <cstdint>

namespace mox {

// Makes {0}, {2} ... {256}, then {1}; true.
bool ntPreLoSetNums();

bool PreLoSetNums_err(int32_t k);

}  // namespace mox
