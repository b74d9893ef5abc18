// The tables of the compiler's own scanner, in the form the scanner generator
// writes for a grammar: the class of each byte, the state table (entry =
// action << 12 | next state, indexed by state * 64 + class) and the
// equivalence tables the string table compares texts with. The state table
// is built when the program is compiled from the rules of the lexical
// grammar (lexical_grammar.h): row 0, the accept rows, the continuations,
// the string rows and the comment row.
#pragma once

#include <array>
#include <cstdint>

#include "compiler/frontend/lexical_grammar.h"
#include "runtime/objects/object.h"

namespace mox {

// The class of each byte value.
extern const std::array<int32_t, 256> charClass;

// The state table.
extern const std::array<int32_t, kScanCells> StateTable;

// The two equivalence tables of 256 entries (bytes 128 to 255 stored as
// their signed 8-bit values): A-Z as a-z, then the identity. A permanent
// array (borrowed).
IntArray* EquivTbls();

}  // namespace mox
