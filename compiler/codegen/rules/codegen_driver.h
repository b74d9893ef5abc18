// The nonterminal part of the generated program, from the grammar's
// definition list (newest entry first): every recorded call is checked
// against its callee's definition and every definition numbered (the
// newest 1) and given its prototype line, in list order; then the function
// pairs follow, oldest definition first, each after its progress line. The
// list is walked in a loop, so a list of any length costs one nesting
// level. Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// checkntcalls(table, int counter) on the head of the definition list; the
// counter only shows in the entry trace. The first failure ends the
// compile: a message of checkntcalls_err, of ntactualformal or ntdoflatter,
// or OopsFail 3 for an entry of an unknown kind.
bool ntcheckntcalls(Ref<trees> table, int32_t counter, Ref<trees> thetree);

// The messages 1 to 6, with the nonterminal in hand spelled out.
bool checkntcalls_err(int32_t name, int32_t k);

}  // namespace mox::codegen
