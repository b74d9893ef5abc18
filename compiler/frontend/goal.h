// The goal of the compiler's own grammar: one call reads a whole grammar file
// and drives the compile, calling code generation and the scanner generator
// at fixed points between its sections.
#pragma once

#include <cstdint>

namespace mox {

// MOX2V2m14 -> "mox" name ":" [line] declarations [scanner section]
//              [parser section] [transformer section] "end" name "."
// True when the file was read to its end and everything written; false when
// a step failed silently (the header, a set-up call, a generator).
bool ntMOX2V2m14();

// 1 "Invalid equivalence class number", 2 "Equivalent character strings
// expected", 5 "looking for ';' after whitespace rule", 9 "There is no goal
// symbol", 10 "expected identifier or end"; any other number aborts without
// a message.
bool MOX2V2m14_err(int32_t k);

}  // namespace mox
