// Text chunks: words, lines, identifier tokens and delimited items addressed
// by 1-based number (see NthField for how each kind is split). Every routine
// consumes the strings it is given. Get gives the chunk's text (null when it
// is empty or missing); put replaces the chunk's characters and keeps its
// delimiters; insert puts the new text in front of the chunk without adding a
// delimiter; put and insert past the last chunk append at the end. Delete
// removes the chunk with the delimiter before it (for the first chunk the one
// after it); deleting a chunk that does not exist leaves the text unchanged.
// A chunk number below 1 names no chunk. Count gives the number of chunks,
// not counting an empty one after a trailing delimiter; the *All counts
// include it. Items split at the low byte of ch (taken & 0x7F).
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The NthField delimiter of items split at ch: its low byte.
inline int32_t ItemDelimiter(int32_t ch) { return ch & 0xFF; }

Ref<Str> GetWord(int32_t n, Ref<Str> text);
Ref<Str> PutWord(Ref<Str> insert, int32_t n, Ref<Str> text);
Ref<Str> InsertWord(Ref<Str> insert, int32_t n, Ref<Str> text);
Ref<Str> DeleteWord(int32_t n, Ref<Str> text);
int32_t CountWords(Ref<Str> text);

Ref<Str> GetLine(int32_t n, Ref<Str> text);
Ref<Str> PutLine(Ref<Str> insert, int32_t n, Ref<Str> text);
Ref<Str> InsertLine(Ref<Str> insert, int32_t n, Ref<Str> text);
Ref<Str> DeleteLine(int32_t n, Ref<Str> text);
int32_t CountLines(Ref<Str> text);
int32_t CountLinesAll(Ref<Str> text);

Ref<Str> GetToken(int32_t n, Ref<Str> text);
Ref<Str> PutToken(Ref<Str> insert, int32_t n, Ref<Str> text);
Ref<Str> InsertToken(Ref<Str> insert, int32_t n, Ref<Str> text);
Ref<Str> DeleteToken(int32_t n, Ref<Str> text);
int32_t CountTokens(Ref<Str> text);

Ref<Str> GetItem(int32_t ch, int32_t n, Ref<Str> text);
Ref<Str> PutItem(Ref<Str> insert, int32_t ch, int32_t n, Ref<Str> text);
Ref<Str> InsertItem(Ref<Str> insert, int32_t ch, int32_t n, Ref<Str> text);
Ref<Str> DeleteItem(int32_t ch, int32_t n, Ref<Str> text);
int32_t CountItems(int32_t ch, Ref<Str> text);
int32_t CountItemsAll(int32_t ch, Ref<Str> text);

}  // namespace mox
