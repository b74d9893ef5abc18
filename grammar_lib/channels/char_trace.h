// Character and number traces of generated scanners on the debug channel.
#pragma once

#include <cstdint>

namespace mox {

// Writes a character code readably: 0 ends the line; 1-31, 127 and codes
// outside 0..255 as "."; 32-126 as themselves; 128-214 (accented letters and
// signs) as one to three plain characters; 215-255 as nothing. True.
bool fntrasci(int32_t ch);

// The low k hexadecimal digits of v, most significant first, 0-9 and A-F
// (digits beyond the eighth are 0); nothing for k <= 0. True.
bool fntrhexn(int32_t v, int32_t k);

// n in decimal. True.
bool fntrnmbr(int32_t n);

}  // namespace mox
