// Operator expressions: the nodes ntflattex (typed_exprs.h) hands on:
// variables, the boolean operators or, and, not, the integer operators
// plus, minus, times, divide, remainder and negation, enumerated constants
// and literal constants. Each operand is written by ntflattex; every
// operand stands in its own parentheses. Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// flattix(bool fold, int expected, table ^int type ^tree vars) on an
// expression node: its text, its type and the merged VarTree of its
// operands. A type error ends the compile with the message of
// flattix_err; any other node (a named tree ca(...), the empty tree) with
// OopsFail 10.
bool ntflattix(bool fold, int32_t expected, Ref<trees> table, __int__* type, __tree__* vars, Ref<trees> thetree);

// The messages of the type errors.
bool flattix_err(int32_t k);

}  // namespace mox::codegen
