// The copies between a variable of a generated function and its holder:
// the value inside the holder is its field x (atz_.x), the holder atz_, the
// local atz. A tree or table is exchanged (_XCH_) rather than copied. A
// VarTree is null, one variable node, or vt(first, second) of two VarTrees.
// Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// wraptobject(bool tokattrs, tree var, int dir, int indent): one statement
// per variable of var, the second of a vt first, each on a line of its own
// at indent. dir 0 stores the variable into its holder, 1 fetches the
// holder's value into the variable. An attribute's holder is tested for
// null unless tokattrs (a scanner action, token forms of attributes).
bool ntwraptobject(bool tokattrs, Ref<trees> var, int32_t dir, int32_t indent);
// copydeprams on the synthesized attribute chain: every attribute's local
// stored into its holder, in declaration order. False for a subject that
// is no chain.
bool ntcopydeprams(Ref<trees> thetree);

bool wraptobject_err(int32_t k);
bool copydeprams_err(int32_t k);

}  // namespace mox::codegen
