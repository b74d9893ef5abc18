// The start of the compiler's own scanner and the token steps of the
// nonterminals. Reserved words are identifiers registered with a code:
// MatchToken (token_match.h) takes one only when asked for its code, and
// MachTok3 refuses it where an identifier is expected. MachTok2, MachTok3
// and MachTok4 match a STRING, an identifier and a NUMBER; on success they
// write the token's values into the boxes that are not null, count the token
// in Taken and read the next one with Getoken (not through Gitoken). A
// pending abort is honoured first; a mismatch takes nothing.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "runtime/objects/object.h"

namespace mox {

// The reserved-word array: 68 ints, permanent, indexed by string id - 30
// (borrowed). The reserved words are the first texts of a fresh string
// table, so their ids (30 to 96, 63 skipped) fall inside it.
IntArray* ResWords();

// Starts the scanner of a compile (right after MoxBegin): the reserved-word
// array emptied and installed with the equivalence tables, the lookahead
// NUL, the 22 reserved words registered (RecentStrx 0 after them: no token
// was looked up yet), badChar cleared, and the first token read
// (fnStartScanner). CurrentState is left as it is. True.
bool InitzScanner();

// A STRING: id := its string id, quote := its quote flag.
bool MachTok2(__int__* id, __bool__* quote);
// An identifier that is no reserved word: id := its string id.
bool MachTok3(__int__* id);
// A NUMBER: value := its value.
bool MachTok4(__int__* value);

// The error companion of the scanner's actions: true at once while the
// scanner's errnx is 0, else the compile ends with the collected error line.
bool do_serr();

}  // namespace mox
