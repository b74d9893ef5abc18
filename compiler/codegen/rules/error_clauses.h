// Error clauses and error calls. The error clauses of a rule body
// (er nodes) become the numbered arms of its error companion's switch, in
// body order; the body sets errnx to a clause's number where the clause
// stands. A failing step of generated code calls the companion that the
// table's error-call context (key -5) names, passing the variables the
// clauses use, or "do_serr()" where no companion applies (inside the
// companion's clauses and in scanner actions). Companions without
// messages. Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// The symbol-table key of the error-call context: er[name](ErrVarTree).
inline constexpr int32_t kKeyErrCallContext = -5;

// finderrs(int trace, int depth, table, int first ^int next) on a statement
// tree: one arm " case " k ":" per error clause, numbered from first, child
// 1 before child 2; each er node is rebuilt in place as er[k]; next := the
// next free number. A node of another kind, or a line child that is neither
// a source-line node nor empty, ends the compile: OopsFail 9.
bool ntfinderrs(int32_t trace, int32_t depth, Ref<trees> table, int32_t first, __int__* next, Ref<trees> thetree);
// dodoerr(table, bool test, int indent): a blank or a fold, then the error
// call: "ok=" call, or "if (" call ") " in the test form; cell 3 := 0.
// False, writing nothing, without an er context under key -5.
bool ntdodoerr(Ref<trees> table, bool test, int32_t indent);
// LogLino(int, int) on a source-line node or the empty tree: true; false
// for any other tree. Writes nothing.
bool ntLogLino(int32_t trace, int32_t depth, Ref<trees> thetree);

bool finderrs_err(int32_t k);
bool dodoerr_err(int32_t k);
bool LogLino_err(int32_t k);

}  // namespace mox::codegen
