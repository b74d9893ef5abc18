// Four-character codes as printable ids: blanking, the printable test and the
// id counter that numbers windows. A byte is printable in 0x20..0x7E. All
// four bytes are judged at once with word arithmetic.
#pragma once

#include <cstdint>

namespace mox {

// The code with every byte outside 0x20..0x7E replaced by a blank.
int32_t BlankCh4(int32_t code);

// 1 when all four bytes are in 0x20..0x7E, else 0.
int32_t IsCh4Code(int32_t n);

// The next id: bytes outside 0x20..0x7E become '0', then the last three
// characters count on as a decimal counter whose second and third places may
// also be letters. From "0000": 0001 .. 9999, A000 .. Z999, a000 .. z999,
// then "!001".
int32_t IncCh4(int32_t code);

}  // namespace mox
