// The two-letter names of the node codes 0..139 of the compiler's trees, as
// traces, dumps and the text form of library packages show them.
#pragma once

#include <cstdint>

#include "runtime/objects/static_data.h"

namespace mox {

constexpr int32_t kNodeNameCount = 140;

// Entry k: the first letter of code k's name in bits 8-14, the second in bits
// 0-6, two blanks in the high half. Entry 139 is 0: that code has no name.
extern constinit StaticArray<kNodeNameCount> NodeNames;

// Writes the two letters of the code's name (nothing outside 0..139): to the
// output channel when flag is not 0, to the debug channel when it is 0.
void SpellNodeName(int32_t flag, int32_t code);

}  // namespace mox
