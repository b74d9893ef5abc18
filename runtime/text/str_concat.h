// Concatenation and choice of strings. Each returns a new string, or one of
// its operands unchanged when the other is empty, or null when both are
// empty; the result is built with one allocation and carries `mark`.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// chars1 followed by chars2. A length of 0 means up to the NUL (a negative
// one counts as empty); a null pointer is empty.
Ref<Str> ConcatChars(uint32_t mark, const char* chars1, const char* chars2, int32_t len1, int32_t len2);

// s1 + s2: s2 itself when s1 is empty, s1 itself when s2 is empty.
Ref<Str> StrCat(uint32_t mark, Ref<Str> s1, Ref<Str> s2);

// text + s: s itself when text is empty, a new string of the text when s is.
Ref<Str> TextCatStr(uint32_t mark, const char* text, Ref<Str> s);

// s + text: s itself when text is empty, a new string of the text when s is.
Ref<Str> StrCatText(uint32_t mark, Ref<Str> s, const char* text);

// a when flag is non-zero, else b; the other one is released.
Ref<Str> PickStr(int32_t flag, Ref<Str> a, Ref<Str> b);

}  // namespace mox
