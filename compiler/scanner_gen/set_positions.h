// Positions in sets and the dumps of sets of sets and of the deterministic
// transition table. A character class, a DFSM row and an action-set number
// are positions in the set store's order: descending by the low 24 bits
// compared unsigned, so a negated set id (at least 2^23 in those bits)
// always comes first and the empty-set id 0 last.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"

namespace mox::scanner_gen {

// position := the position of the element in s (0 the first), -1 when it
// is not a member; true.
bool ntSetEltInx(int32_t element, int32_t s, __int__* position);
bool SetEltInx_err(int32_t k);

// On the debug channel: " " letter ":" and the dump of s, then per member k
// (a negated member as its set id) a line " " k ":" and the dump of that
// set, then " =" letter " ". The dumps run at trace level 2; Debugging and
// NoisyScan are 0 afterwards. True.
bool ntSeeSetSets(int32_t letter, int32_t s);
bool SeeSetSets_err(int32_t k);

// Nothing for n above 0. Otherwise a line end and n, then the DFSM table
// from its last entry to its first, each read traced by the reader, and a
// line end; Debugging comes back, NoisyScan is 0. True.
bool ntSeeDeTrans(int32_t n);
bool SeeDeTrans_err(int32_t k);

}  // namespace mox::scanner_gen
