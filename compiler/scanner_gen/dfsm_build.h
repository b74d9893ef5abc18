// The first half of the scanner generator: the nondeterministic machine
// (NDFSM) built from the definition list, the scanner package's variable
// declarations and " int errnx;", the empty cycles and moves removed, and
// the deterministic machine (DFSM) made by subset construction into the
// deterministic transition table. A DFSM state is a set of NDFSM states,
// numbered by its set id, except the start state {0}, which is 0.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::scanner_gen {

// The class steps of the subset construction that write their trace lines,
// and the most lines of contributing entries that those steps write.
inline constexpr int32_t kSubsetTraceBudget = 999;
inline constexpr int32_t kSubsetEntryLines = 999;

// buildscan1 with the grammar header's line (only traced), the mode (7, 10
// and 12 switch debug traces on) and the packed attribute environment; the
// results: the set of action sets, the character partition, the symbol
// table, the definition list, the first rule's name, the number of DFSM
// states, the class count k, the token list, the state set (the start
// state as the negated id of {0}) and the halt class. An environment that
// is not packed answers false without a message; the phases fail with the
// errors 1 to 4 of buildscan1_err.
bool ntbuildscan1(int32_t line, int32_t mode, Ref<trees> environment, __int__* action_sets, __int__* partition,
                  __tree__* table, __tree__* list, __int__* first_rule, __int__* states, __int__* classes,
                  __tree__* token_list, __int__* state_set, __int__* halt_class);
// 1 "Failed starting to build scanner", 2 "Failed removing empty cycles",
// 3 "Failed removing empty moves", 4 "Failed converting to DFSM".
bool buildscan1_err(int32_t k);

// The subset construction over the classes 0 to k of the NDFSM table (no
// empty moves left), appending to the DFSM table; state_set and
// action_sets as above. True.
bool BuildDfsm(int32_t k, int32_t* state_set, int32_t* action_sets);

}  // namespace mox::scanner_gen
