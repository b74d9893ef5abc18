// The readers of the scanner action catalogue that the transition displays
// use: the lookup of an entry by its number and the debug-channel log of
// actions and action sets. The catalogue is the definition list's second
// child, ac[n](older, action) entries newest first.
#pragma once

#include <cstdint>

#include "grammar_lib/boxes.h"
#include "grammar_lib/trees.h"
#include "runtime/ref.h"

namespace mox {

// entry := the newest entry numbered n, searching an lx node through its
// second child and an ac entry through its first; false when none has it.
bool ntFindNumAct(int32_t n, __tree__* entry, Ref<trees> list);
bool FindNumAct_err(int32_t k);

// On the debug channel, tried in order: a code above 0 other than 8 only
// turns tracing off (not logged); code 8: a line end, "Log#8 " and the log
// of the number with code -1; a number from 1: "Act#" n, an "@" per ac level
// taken off the entry found, a blank and the action through ntTreeSee at
// trace level 1 (logged when found); a set above 0: "Set#" id and the log of
// each element until one is not logged (logged); otherwise "Not#" (and the
// number when the set is 0, not logged). Codes 0 start with a line end.
// Debugging and NoisyScan are 0 afterwards. True.
bool ntActLog(int32_t code, int32_t set, int32_t number, Ref<trees> list, __bool__* logged);
bool ActLog_err(int32_t k);

}  // namespace mox
