// Byte-run comparison without regard to case, as the text sorter orders
// items: two NUL-terminated runs compared byte by byte, a-z folded to A-Z only
// where the bytes differ.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// 1 when the run at b sorts before the run at a (at the first difference b's
// folded byte is smaller, or b ends first), else 0: equal runs and a run a
// that ends first give 0. A run ends at a NUL, at a byte equal to `stop`
// (read as NUL; pass 0 for none) or after its length.
inline int32_t RunGreaterNoCase(const uint8_t* a, int64_t alen, const uint8_t* b, int64_t blen, uint8_t stop) {
  for (int64_t i = 0;; ++i) {
    uint8_t x = i < alen ? a[i] : 0;
    uint8_t y = i < blen ? b[i] : 0;
    if (x == stop) x = 0;
    if (y == stop) y = 0;
    if (x == 0) return 0;
    if (x == y) continue;
    if (x >= 'a' && x <= 'z') x = static_cast<uint8_t>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<uint8_t>(y - 32);
    if (x != y) return y < x ? 1 : 0;
  }
}

// Compares the runs at data bytes p1 + 4 and p2 + 4 of the array (positions
// count from data word 1) with RunGreaterNoCase; a run stops at the array's
// end. 0 for a null array or a position outside it. Drops one count of the
// array (a byte buffer: never freed).
int32_t CompareBytesNoCase(Ref<IntArray> array, int32_t p1, int32_t p2);

}  // namespace mox
