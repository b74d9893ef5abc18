// Comparison and search that ignore ASCII case (a-z read as A-Z). Bytes are
// compared as unsigned bytes 0..255.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// 0 when equal ignoring case; an empty string sorts after every non-empty
// one; otherwise CompareNoCase of the two. Consumes both.
int32_t StrCompare(Ref<Str> s1, Ref<Str> s2);

// Over the common part: a NUL in b returns a[i]; else the first difference of
// the case-mapped bytes (a's minus b's). After it: a[n] when a is longer,
// minus b[n] when b is longer, else 0. Negative lengths count as 0.
int32_t CompareNoCase(const char* a, int32_t alen, const char* b, int32_t blen);

// The first offset i (0 <= i <= tlen - plen) where the pattern matches the
// text ignoring case (a NUL in the pattern ends it), else -1.
int32_t FindTextNoCase(const char* pat, int32_t plen, const char* text, int32_t tlen);

// Compares two NUL-terminated texts through a 256-byte table: the difference
// of the mapped bytes at the first position where they differ, or 0 when
// they agree up to the end of either text.
int32_t CompareMapped(const char* a, const char* b, const uint8_t* table);

}  // namespace mox
