// A usable four-character process code that no process has.
#pragma once

#include <cstdint>

namespace mox {

// Cleans the code (bytes outside 0x20..0x7E and blanks before a non-blank are
// unusable: an unusable first byte becomes '@', a run of them at the end '0's,
// any other '_'; four unusable bytes give "@000"), then steps it with IncCh4
// until no process of the list has it.
int32_t UniqueProcessCode(int32_t code);

}  // namespace mox
