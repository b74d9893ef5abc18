// The record walk of the text form, shared with the binary form's export.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"

namespace mox {

// Writes the records of t and of everything below it, each node once, to the
// output channel (the nodes numbered by marker, ExpoData made).
void ExportNode(trees* t);

// A set's elements, smallest first, each with a blank.
void ExpoSet(int32_t set);

}  // namespace mox
