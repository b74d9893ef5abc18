// Built-in functions: a call of a function the grammar declares with a
// number is expanded inline into one fixed Vell/2 statement chosen by that
// number, its arguments written by ntflattex with the types the number
// wants. The statements address the run-time library of the generated
// program (its writers, trace and option globals and tree access), whose
// names (MIN, MAX, CompileOption, GetButtons ...) are written as they stand.
// Compile thread only.
#pragma once

#include <cstdint>

#include "compiler/codegen/rules/flatten.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// MagicFn(table, int number) on a call fn(arguments, receivers, fn[number],
// line): the statement of the first of six groups whose number and argument
// shape fit; false when none fits. An argument that fills variables ends
// the compile with its group's OopsFail (84 to 89) after the text written
// so far.
bool ntMagicFn(Ref<trees> table, int32_t number, Ref<trees> thetree);

// No messages.
bool MagicFn_err(int32_t k);

// The case of ntflatten for fn(arguments, receivers, fn[n], line) with n
// above 0: the line, then ntMagicFn; its failure is flatten_err's message
// "Invalid magic function #" n.
bool FlatBuiltinCall(const FlattenCall& s);

}  // namespace mox::codegen
