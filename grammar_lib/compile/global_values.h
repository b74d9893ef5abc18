// Two small globals of generated code: the global tree, one tree slot for
// the whole compile (the compiler keeps the grammar header's debug line
// there), and a running total.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"

namespace mox {

// The global tree := t (consumed). True.
bool fnnewglobaltree(Ref<trees> t);

// box := the global tree; false without a box.
bool fnseeglobaltree(__tree__* box);

// total := total + v (wrapping); box := total. True.
bool fnrunsum(int32_t v, __int__* box);

// Drops the global tree; the total back to 0.
void ResetGlobalValues();

}  // namespace mox
