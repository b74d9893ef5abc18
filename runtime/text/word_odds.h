// Word and byte odds of generated code: the length of a counted text, bytes
// of word arrays, byte order, data addresses and word moves between arrays.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The length of the counted text at address: the byte before an odd address
// (a short string, as in PstrBuf), the 32-bit word before an even one (a
// string's characters); 0 for null.
int32_t PLength(const char* address);

// BytesToStr(offset, length, array). offset >= 0: the call takes over one
// count of the array (a byte buffer's). offset < 0: the bytes from ~offset,
// and the array keeps its count (it is only borrowed).
Ref<Str> WordsToStr(int32_t offset, int32_t length, IntArray* array);

// StrToBytes(s, offset, length, array), a negative offset read as ~offset.
// Consumes the string and one count of the array, as StrToBytes does.
void WordsToBytes(Ref<Str> s, int32_t offset, int32_t length, Ref<IntArray> array);

// The four bytes in reverse order.
inline int32_t ByteSwap(int32_t n) { return static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(n))); }

// The byte (0..255) at the byte offset of the array's data; 0 outside it.
// Consumes the array.
int32_t AryByteAt(Ref<IntArray> array, int32_t offset);

// The address of data word 1 (a string's characters); null for null.
inline void* DataPtr(WordsObject* obj) { return IsNullRef(obj) ? nullptr : obj->Data() + 1; }

// Copies count words from 1-based data-word position src_pos of src to
// dst_pos of dst, forward and byte by byte (an overlapping forward move
// within one array repeats its first words). The move is clipped to both
// arrays; nothing moves for a position below 1. Consumes both arrays.
void MoveWords(Ref<IntArray> src, int32_t src_pos, Ref<IntArray> dst, int32_t dst_pos, int32_t count);

}  // namespace mox
