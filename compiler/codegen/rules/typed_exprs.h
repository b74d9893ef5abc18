// Typed expressions: the entry through which code generation writes every
// expression (conditions, assigned values, tree-path tests, arguments,
// operands), fully parenthesized and checked against the type its place
// expects (0: any). Tree-path tests become treeparx calls, constructions
// build calls, the empty tree "null", tree comparisons comparetree calls;
// conversions and the relations are written here, everything else by
// ntflattix (operator_exprs.h).
//
// A VarTree lists the variables that treeparx calls inside an expression
// fill: vt(null, v) for one, vt(a, b) for two trees joined, null for none;
// only vr, at and tv receivers are listed. Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// flattex(bool fold, int expected, table ^int type ^tree vars) on an
// expression: its text, its type and its VarTree. With fold set a fold
// point may break the line before a variable, an or/and operator and an
// empty tree. A type error ends the compile with the message of
// flattex_err (or flattix_err); a node no writer knows with OopsFail 10.
bool ntflattex(bool fold, int32_t expected, Ref<trees> table, __int__* type, __tree__* vars, Ref<trees> thetree);
// buildtree(table ^int count) on a construction's child list ca(earlier,
// child) ... ending in the empty bt: each child after a comma and a fold
// point, the first child first; the number written. A ninth child, or a
// child that fills variables, ends the compile with OopsFail 97; any
// other list fails.
bool ntbuildtree(Ref<trees> table, __int__* count, Ref<trees> thetree);
// MergeVars(tree a, tree b ^tree merged): a when b is null, b when a is
// null, else vt(a, b).
bool ntMergeVars(Ref<trees> a, Ref<trees> b, __tree__* merged);

// The messages of the type errors.
bool flattex_err(int32_t k);
// No messages.
bool buildtree_err(int32_t k);
bool MergeVars_err(int32_t k);

}  // namespace mox::codegen
