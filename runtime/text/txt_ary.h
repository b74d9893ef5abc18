// Text arrays: a text and the index of its lines in one word array, for fast
// reading line by line. For a text of L characters and n lines (CountLines)
// the array has (L + 4n + 120) / 4 data words:
//   word 0            the read cursor: the next line word to read (1 at first,
//                     0 once the end was reached)
//   words 1, 2, ...   the data byte offsets of the line starts, then the
//                     offset just past the text's NUL (room for n + 18 words)
//   word n + 19       n
//   byte 4n + 80      a LF, the text from byte 4n + 81 (a text that starts
//                     with a LF is copied from byte 4n + 80: its first line
//                     is the empty line before that LF)
// Any byte but tab and 32..127 ends a line (so CR and bytes from 128 on do);
// a NUL ends the text.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The text array of the text; null when memory runs out (after the Stop
// alert "Memory problem loading " + name). A text that breaks into more
// lines than the index has room for shows the Stop alert "Data corruption
// loading " + name and gives the array as far as it was filled. The name is
// only used in messages and the log: "% MkTxAry " + name + " " + (n + 19) +
// " " + the end offset + " +" + the words used; while Caps Lock is down the
// last part is a dump of the array's first words and of 35 words around the
// end of its index. Consumes both.
Ref<IntArray> MakeTxtAry(Ref<Str> text, Ref<Str> name);

// The next line, or null for an empty line and at the end; after the end
// every call gives null until the cursor is set to 1 again. Consumes the
// array reference.
Ref<Str> GetTxAryLn(Ref<IntArray> array);

// length bytes from data byte offset (clipped to the array) as a new string;
// null for length <= 0. Borrows the array.
Ref<Str> LineText(int32_t offset, int32_t length, const IntArray* array);

// flag non-zero: the line count; 0: the offset of the last line's start
// from the first line's start (at least 0). 0 when the array is not a text
// array. Consumes the array.
int32_t TxtAryInfo(int32_t flag, Ref<IntArray> array);

}  // namespace mox
