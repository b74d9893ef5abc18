// The short-string buffer: any word array serves as a length-prefixed string
// of at most 255 characters (data byte 0 the length, bytes 1..length the
// characters; capacity the smaller of 255 and the array's bytes minus 1). The
// formatters build their texts in PstrBuf, which every thread has its own of,
// so two threads may format at once. The builders take the buffer as a byte
// buffer (see str_bytes.h: one count dropped, never freed) and never fail
// loudly: an append that does not fit is dropped.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kPstrBufWords = 64;

// This thread's buffer: a permanent 64-word array, so the reference needs no
// counting. It lives as long as the thread.
Ref<IntArray> PstrBuf();

// Sets data word 0 to 0 (length 0).
void PstrClear(Ref<IntArray> buf);

// The length byte; 0 for a null buffer.
int32_t PstrLen(Ref<IntArray> buf);

// A new string of the characters, ending early at a NUL; null for a null
// buffer.
Ref<Str> PstrToStr(Ref<IntArray> buf);

// Appends one byte when the length is below 255 and the array has room.
void AppChar(Ref<IntArray> buf, int32_t c);

// Appends the whole string when it fits, else nothing. Consumes s.
void AppPstr(Ref<IntArray> buf, Ref<Str> s);

// With m = |n|, when m < 256 and m + length + 1 fits the array: pads with
// blanks up to m characters; n >= 0 also cuts a longer text to m.
void TrimPstr(Ref<IntArray> buf, int32_t n);

// Appends the low `digits` (clamped to 1..8) upper-case hex digits of value.
void AppHex(Ref<IntArray> buf, int32_t value, int32_t digits);

// Appends the signed decimal text of n.
void AppNum(Ref<IntArray> buf, int32_t n);

// Appends the code's bytes from the high byte down while non-zero bits
// remain, leaving out bytes below 0x20, 0x7F and bytes 0x80..0xFF.
void AppCh4(Ref<IntArray> buf, int32_t code);

}  // namespace mox
