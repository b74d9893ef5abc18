// The second half of the scanner generator: the halt fix of the DFSM, the
// tables EquivTbls, charClass and StateTable of the generated scanner
// package, the reduction of the state table, and the texts of GoToken and
// do_serr. A state-table cell is code * 4096 + next row, so the DFSM may
// have at most 4095 states.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::scanner_gen {

inline constexpr int32_t kMaxScannerStates = 4095;

// buildscan2 with the mode, the symbol table, the action chain, the
// action-set set (only traced), the partition, n states, row width w,
// class count k, the state set and the halt class; the results: S, the
// set of action sets the moves carry (an action set's code is its position
// in S plus 1), and its size. Errors 1 to 3 of buildscan2_err.
bool ntbuildscan2(int32_t mode, Ref<trees> table, Ref<trees> actions, int32_t action_sets, int32_t partition,
                  int32_t n, int32_t w, int32_t k, int32_t state_set, int32_t halt_class, __int__* sets,
                  __int__* set_count);
// 1 "Failed transmogrifying halt/block", 2 "Failed generating scanner
// tables", 3 "Failed outputting DFSM".
bool buildscan2_err(int32_t k);

// The equivalences of an eq chain, ne line or ca string chain written into
// the image's tables from cell 8 + offset: every character of a string
// stands for its first one, older strings first. False for another kind
// of node or a string without characters.
bool ntdoequivclasses(int32_t offset, Ref<trees> node);
bool doequivclasses_err(int32_t k);

}  // namespace mox::scanner_gen
