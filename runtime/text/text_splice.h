// Splicing and replacing inside texts. Every routine consumes the strings it
// is given and returns a new string, or one of them unchanged; null reads as
// the empty text.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// text with `count` characters from offset `pos` replaced by `insert`
// (negative pos or count count as 0). With with_delimiter non-zero, pos moves
// back by one when above 0 and count grows by one, so one adjacent delimiter
// goes with the chunk. Empty text gives insert; pos at or past the end
// appends; pos 0 and count 0 prepends; pos 0 with count covering the text
// gives insert; an empty insert over nothing gives text unchanged.
Ref<Str> SpliceText(Ref<Str> insert, int32_t pos, int32_t count, Ref<Str> text, int32_t with_delimiter);

// SpliceText without the delimiter.
Ref<Str> ReplaceRange(Ref<Str> insert, int32_t pos, int32_t len, Ref<Str> text);

// text with every occurrence of old (case-blind) replaced by insert, left to
// right; the search goes on after the inserted text, so it never searches
// replacement text. An empty old gives text unchanged.
Ref<Str> ReplacAll(Ref<Str> insert, Ref<Str> old, Ref<Str> text);

// The offset of the first case-blind occurrence of needle in text: 0 for an
// empty needle; -1 when absent or the text is shorter.
int32_t OffsetOf(Ref<Str> needle, Ref<Str> text);

}  // namespace mox
