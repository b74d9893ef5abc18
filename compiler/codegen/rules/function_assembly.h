// The function pair of one nonterminal in the generated program: its error
// companion "boolean " name "_err(" ... "}~" name "_err" with one switch arm
// per error clause, then the nonterminal function "boolean nt" name "(" ...
// "}~nt" name: the locals, EnterEx with the number, the entry trace, the
// body, the exit trace and the copy-out of synthesized attributes. The
// table given is not changed: the companion's clauses and the body are
// written under two extended tables whose error-call context (key -5)
// names "do_serr()" and the companion. Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// The debug number that traces the generation of one nonterminal: this
// plus its name's string id.
inline constexpr int32_t kTraceOneNonterminal = 100000;

// doflatter(str name, table, tree inh, tree syn, int kind, int N) on the
// definition nt(no[kind](inh, syn), body): the pair. False without a
// message for a definition of another shape; a failure from the
// companion's head to the entry trace ends the compile with "Failed
// generating the header for " name, one in the body or after it with
// "Failed generating the body of " name.
bool ntdoflatter(int32_t name, Ref<trees> table, Ref<trees> inh, Ref<trees> syn, int32_t kind, int32_t number,
                 Ref<trees> thetree);

bool doflatter_err(int32_t name, int32_t k);

}  // namespace mox::codegen
