// The attribute dumps of the entry and exit traces of generated functions:
// one call of the run-time library's trace writer per attribute,
// "Sho" + suffix + "(" + variable + ");", folded at the line limit.
// Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// showdeprams(int col, int mode) on an attribute chain: the dumps in
// declaration order, each after a blank or a fold to a new line; col (the
// length of the caller's literal text) is added to the column once, before
// the first. A mode above 7 writes attributes in their token form. False
// for a subject that is no chain or a type without a suffix.
bool ntshowdeprams(int32_t col, int32_t mode, Ref<trees> thetree);
// showshow(int) on a type tree: the suffix of the trace writer (Int, Bool,
// Tree, Sett, Table, Strn; Int for a declared type). False, writing
// nothing, for a node that is no ty or a code below 1.
bool ntshowshow(int32_t unused, Ref<trees> thetree);

bool showdeprams_err(int32_t k);
bool showshow_err(int32_t k);

}  // namespace mox::codegen
