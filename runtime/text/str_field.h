// The field scanner under the text chunks and path resolution.
#pragma once

#include <cstdint>

#include "runtime/text/strings.h"

namespace mox {

// Field kinds (the delimiter argument of NthField).
enum : int32_t {
  kChunkWords = 0,   // runs of bytes 0x21..0x7F; any other byte separates
  kChunkTokens = -1, // runs of identifier characters or single other bytes; white space skipped
  kChunkLines = -2,  // lines ending at LF
  // any positive value: items separated by the byte (value & 0x7F)
};

// n >= 1: the 0-based offset of field n (counted from 1), and its length in
// *out_len (when given); past the last field the offset is the end of the
// text and the length 0. n = -1: the number of fields, a trailing delimiter
// opening no further field. n <= -2: the same with a trailing delimiter (or
// trailing white space for words and tokens) counting one more, empty, field.
// n = 0: as n = -2, one lower. Counts leave *out_len alone and never exceed
// the text's length. White space is every byte that is at most 32 read as a
// signed byte (so 128..255 too); a NUL ends the text. Borrows s.
int32_t NthField(int32_t delimiter, int32_t n, const Str* s, int32_t* out_len);

}  // namespace mox
