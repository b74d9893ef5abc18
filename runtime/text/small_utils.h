// Small routines of generated code: number text, the highest bit, resizing
// and clearing int arrays, a text prefix up to a line feed, callbacks that do
// nothing, and the version date.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The decimal text of n.
Ref<Str> IntText(int32_t n);

// Decimal for -32768..32767; otherwise "0x" and upper-case hex digits: 5 up to
// 0xFFFFF, 6 up to 0xFFFFFF, else 8 (compared unsigned, so negative values get
// 8).
Ref<Str> NumText(int32_t n);

// The index of the highest set bit; -1 for 0, 31 for negative values.
int32_t HighBit(int32_t n);

// An array of n words that keeps the old contents (consumes the array; the
// result may be the same array):
// - null gives null;
// - n below -0x70000000: the size is its low 31 bits and nothing is copied;
// - n = -(old size): a fresh copy;
// - otherwise a size of 0 or less gives null;
// - a moderate shrink (old >= n, old < n + 999, old < max(2n, 16)) keeps the
//   array and zeroes its words from n on;
// - else a new zeroed array with the first min(old, n) words copied (null
//   when memory runs out).
Ref<IntArray> SizeIntAry(Ref<IntArray> array, int32_t n);

// Zeroes count data words from start (count <= 0: to the end), clipped to the
// array; a negative start counts as 0. Consumes the array.
void ZeroAryRange(Ref<IntArray> array, int32_t start, int32_t count);

// The length of the longest prefix of the text's first limit bytes that ends
// with a line feed; 0 when there is none. Consumes the text.
int32_t CutAtLastLF(Ref<Str> text, int32_t limit);

// Callbacks that do nothing.
inline int32_t ReturnZero() { return 0; }
inline int32_t ReturnZero2() { return 0; }

inline int32_t VersionDate() { return 0x20140305; }

}  // namespace mox
