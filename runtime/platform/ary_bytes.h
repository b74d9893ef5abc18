// Storing one byte into a word array taken as a byte buffer.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Stores the low byte of value at byte position of the array's data when the
// position lies inside it. Drops one count of the array (a byte buffer: never
// freed). Null does nothing.
void PutAryByte(Ref<IntArray> array, int32_t position, int32_t value);

}  // namespace mox
