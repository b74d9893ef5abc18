// Slices, words and bytes of int arrays. Out-of-range reads give 0 and
// out-of-range stores do nothing.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// A new array of count data words copied from data word start on (count 0,
// negative or past the end: the rest); null when start is not a word of the
// array or memory runs out. Consumes the array.
Ref<IntArray> PartOfArray(Ref<IntArray> array, int32_t start, int32_t count);

// Data word index; 0 for a null array or an index outside it.
int32_t AryWordAt(const IntArray* array, int32_t index);

// The unsigned data byte at offset; 0 outside the array.
int32_t AryByte(const IntArray* array, int32_t offset);

// Stores the low byte of value at data byte offset when it lies in the array.
void SetAryByte(IntArray* array, int32_t offset, int32_t value);

}  // namespace mox
