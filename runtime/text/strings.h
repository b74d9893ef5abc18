// Strings: kind-0 objects with the length in data word 0 and the characters
// after it, NUL-terminated. The empty string is null. Routines that take
// strings consume them (they take Ref<Str>); plain character texts are never
// consumed.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"

namespace mox {

// Data words of a string of `length` bytes: the length word, then the
// characters with their NUL, padded to the word.
constexpr int32_t StrWords(int32_t length) { return (length + 8) / 4; }

// The characters of a new string of `length` NUL bytes (count 1, origin =
// mark or kMarkString), or null when length is not positive or memory runs out.
char* AllocStr(int32_t length, uint32_t mark);

// The string whose characters start at chars (as AllocStr returns them).
Str* StrOfChars(char* chars);

// A new string of `length` bytes of chars (length 0: up to the NUL); null for
// an empty result. Null chars with a positive length give that many NULs.
// The mark kMarkWideText asks for the 16-bit text guess.
Ref<Str> MakeStr(const char* chars, int32_t length, uint32_t mark);

// Adds delta to a string's count under " StrnLok"; frees it when the count
// reaches 0 and returns null then, else returns s. Null for null, non-string
// and permanent objects.
Str* StrRefChange(Str* s, int32_t delta, Location location);

// Sets the length word of the string whose characters start at chars to the
// length of its NUL-terminated text (for strings filled in place). Returns 1
// when the text is empty or chars is below 32, else 0.
int32_t FixStrLen(char* chars);

// The decimal text of n ("-" first when negative; the most negative int in
// full).
Ref<Str> IntToStr(uint32_t mark, int32_t n);

// The string itself: passes a string where an int is expected and back.
inline Ref<Str> SameObj(Ref<Str> s) { return s; }

}  // namespace mox
