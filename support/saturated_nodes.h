// Nodes whose count passed 255 became permanent (the count byte carried into
// the flag byte), so no release ever reaches what they hold. Tests and fuzz
// targets that keep a list of the nodes they made free them by this.
#pragma once

#include <vector>

#include "grammar_lib/trees/trees.h"

namespace mox {

// Releases what every saturated node of the list holds, then frees those
// nodes and takes them out of the list. Leaves (permanent from the start)
// are not nodes of this kind and stay.
void FreeSaturatedNodes(std::vector<trees*>& nodes);

}  // namespace mox
