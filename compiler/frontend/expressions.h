// Attribute expressions: the six operator levels and their factors. Every
// level takes the prior identifier (the string id of an identifier the
// caller already took, above 0; 0 none; below 0 none, and the leftmost
// identifier is a plain reference) and the environment, and gives the
// environment after the expression, the expression tree and its type (the
// assertion level no type). A level hands the prior identifier to its
// leftmost operand only. Chains are left-deep.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// An assertion: "otherwise" (cn[1](bool)) or an expression whose type is
// the very bool tree of the table; never fails quietly.
bool ntboolex(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out);
// x backquote y: or(x, y).
bool ntgexpn(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out, __tree__* type_out);
// x "&" y: an(x, y).
bool ntboolterm(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out, __tree__* type_out);
// "~" x: no(x); at most one comparison x op y: eq, ls, gr, ne.
bool ntboolfact(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out, __tree__* type_out);
// A leading "+" (no node) or "-" (ng), then "+" ad and "-" su.
bool ntsexpn(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out, __tree__* type_out);
// "*" mp, "/" dv, backslash md.
bool ntiterm(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out, __tree__* type_out);
// Constants, identifiers with the iterator mark, named trees, tree
// constructors, "<>" and parentheses.
bool ntfactor(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out, __tree__* type_out);

bool boolex_err(int32_t k);
bool gexpn_err(int32_t k);
bool boolterm_err(int32_t k);
bool boolfact_err(int32_t k);
bool sexpn_err(int32_t k);
bool iterm_err(int32_t k);
// Message 2 spells the name (the prior identifier of a named tree).
bool factor_err(int32_t name, int32_t k);

}  // namespace mox
