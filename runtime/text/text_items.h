// Item routines on texts split at a delimiter character (its low byte, taken
// & 0x7F). Each consumes the text it is given.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The whole text when it has fewer than 2 items (CountItems), else the text
// from the start of its last counted item ("a/b/" at '/' gives "b/").
Ref<Str> AfterLast(Ref<Str> text, int32_t ch);

// n >= 1: the text from the start of item n to the end, null when there is no
// item n or nothing is left. n = -1: item 1. n < -1: the first -n items with
// the delimiters between them (the whole text when it has no more), null when
// empty. n = 0: null.
Ref<Str> FieldTail(int32_t ch, int32_t n, Ref<Str> text);

// The offset of item n (the text's length when there is none); 0 for n <= 0.
int32_t ItemOffset(int32_t ch, int32_t n, Ref<Str> text);

}  // namespace mox
