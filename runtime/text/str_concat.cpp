// Concatenation and choice of strings.
#include "runtime/text/str_concat.h"

#include <cstring>

#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// Joins two character runs into one new string. TextLength settles how long a plain text is, and
// JoinRuns then sizes, allocates and fills the result in one go. The routines taking a Str hand
// back the other operand when one side is empty, so no copy is made then.
int32_t TextLength(const char* chars, int32_t len) {
  if (IsNullRef(chars) || len < 0) return 0;
  return len != 0 ? len : static_cast<int32_t>(std::strlen(chars));
}

// A new string of the two runs, or null when both are empty (or the length
// passes what a string can hold).
Ref<Str> JoinRuns(uint32_t mark, const char* a, int32_t alen, const char* b, int32_t blen) {
  // Added in 64 bits, since two lengths of 1.5 billion would overflow an int32_t before the range
  // test.
  int64_t total = static_cast<int64_t>(alen) + blen;
  if (total <= 0 || total > INT32_MAX) return nullptr;
  char* out = AllocStr(static_cast<int32_t>(total), mark);
  if (out == nullptr) return nullptr;
  // An empty run may come with a null pointer, which memcpy must not be given even for zero bytes.
  if (alen > 0) std::memcpy(out, a, static_cast<size_t>(alen));
  if (blen > 0) std::memcpy(out + alen, b, static_cast<size_t>(blen));
  return Ref<Str>::Adopt(StrOfChars(out));
}

}  // namespace

Ref<Str> ConcatChars(uint32_t mark, const char* chars1, const char* chars2, int32_t len1, int32_t len2) {
  return JoinRuns(mark, chars1, TextLength(chars1, len1), chars2, TextLength(chars2, len2));
}

Ref<Str> StrCat(uint32_t mark, Ref<Str> s1, Ref<Str> s2) {
  if (!s1) return s2;
  if (!s2) return s1;
  return JoinRuns(mark, s1->Chars(), s1->Length(), s2->Chars(), s2->Length());
}

Ref<Str> TextCatStr(uint32_t mark, const char* text, Ref<Str> s) {
  int32_t tlen = TextLength(text, 0);
  if (tlen == 0) return s;
  return JoinRuns(mark, text, tlen, StrChars(s.get()), StrLength(s.get()));
}

Ref<Str> StrCatText(uint32_t mark, Ref<Str> s, const char* text) {
  int32_t tlen = TextLength(text, 0);
  if (tlen == 0) return s;
  return JoinRuns(mark, StrChars(s.get()), StrLength(s.get()), text, tlen);
}

// Only the chosen reference is moved out; the other is dropped with its parameter.
Ref<Str> PickStr(int32_t flag, Ref<Str> a, Ref<Str> b) { return flag != 0 ? std::move(a) : std::move(b); }

}  // namespace mox
