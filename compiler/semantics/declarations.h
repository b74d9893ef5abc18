// The declarations of a grammar file: the "type", "global" and "funct"
// sections (ntdecln, declared in compiler/frontend/sections.h, which the goal
// calls until it fails), the type names they and the rule heads read, and the
// test of a built-in function's number against its signature.
//
// Every declared name is entered in the symbol table at the table's own level
// and in one set of declared names, shared by types, node names, globals and
// built-in functions:
//
//   type T        ty[T's id]
//   node N of T   co[k](the very ty node of T, nn["N"]), k counted from 0
//   global G      gl["G"](type, value)
//   funct F       fn(inherited at-chain, synthesized at-chain, fn[number] or -)
#pragma once

#include <cstdint>

#include "compiler/frontend/sections.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// The messages of the declaration sections; name is the last identifier
// read as a type, global or function name.
bool decln_err(int32_t name, int32_t k);

// typename(table) -> type tree, type number: a declared type (its ty entry,
// number 0) or one of the six predefined types (the special key's entry and
// its number). False, writing and reporting nothing, when no type name starts.
bool nttypename(Ref<trees> table, __tree__* type_out, __int__* number_out);
// 1 "invalid or undefined type": an identifier whose newest entry is no ty node.
bool typename_err(int32_t k);

// ValidSig(number, code): true when the built-in function of that number has
// that signature code (9, a digit per inherited parameter, 9, a digit per
// synthesized one). No message of its own; reads no token.
bool ntValidSig(int32_t number, int32_t code);
bool ValidSig_err(int32_t k);

}  // namespace mox
