// The cases of ntflatten that write an expression into a place: the
// assignment of a variable, with or without the type the front end gave
// it, and the replacement of the subject tree. Each answers whether its
// case completed; a statement of another shape, or a target without a ty
// type, answers false having written nothing. An expression that fills
// variables through tree-path tests ends the compile (OopsFail 92, 93, 94):
// nothing after these statements fetches them. Compile thread only.
#pragma once

#include "compiler/codegen/rules/flatten.h"

namespace mox::codegen {

// as(expression, -, target, line) -> [line] target "=" expression ";", the
// expression checked against the target's type (ntgetvartype).
bool FlatUntypedAssignment(const FlattenCall& s);
// as(expression, ty[t], target, line) -> [line] target "=" expression ";",
// the expression checked against t.
bool FlatTypedAssignment(const FlattenCall& s);
// xf(expression, line) -> [line] "replacetree(thetree," expression ");",
// the expression a tree, its fold points on.
bool FlatReplaceTree(const FlattenCall& s);

}  // namespace mox::codegen
