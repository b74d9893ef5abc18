// Splicing and replacing inside texts.
#include "runtime/text/text_splice.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/text/str_compare.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// One string of up to three runs, or null when they are all empty.
Ref<Str> JoinThree(const char* a, int64_t alen, const char* b, int64_t blen, const char* c, int64_t clen) {
  // The lengths are added in 64 bits, so three runs near INT32_MAX can't wrap before the range
  // check sees the sum.
  int64_t total = alen + blen + clen;
  if (total <= 0 || total > INT32_MAX) return nullptr;
  char* out = AllocStr(static_cast<int32_t>(total), 0);
  if (out == nullptr) return nullptr;
  std::memcpy(out, a, static_cast<size_t>(alen));
  std::memcpy(out + alen, b, static_cast<size_t>(blen));
  std::memcpy(out + alen + blen, c, static_cast<size_t>(clen));
  return Ref<Str>::Adopt(StrOfChars(out));
}

}  // namespace

Ref<Str> SpliceText(Ref<Str> insert, int32_t pos, int32_t count, Ref<Str> text, int32_t with_delimiter) {
  int64_t p = std::max(pos, 0);
  int64_t c = std::max(count, 0);
  // Position 5 with count 3 becomes p 4, c 4 and takes the delimiter before the chunk; position 0
  // stays, so the extra character comes from after it.
  if (with_delimiter != 0) {
    if (p > 0) --p;
    ++c;
  }
  int32_t length = StrLength(text.get());
  if (length == 0) return insert;
  if (p >= length) return StrCat(0, std::move(text), std::move(insert));
  if (p == 0 && c == 0) return StrCat(0, std::move(insert), std::move(text));
  if (p == 0 && c >= length) return insert;
  // Cuts the count at the text's end: length 10, p 7 and c 9 give e 3 and an empty tail.
  int64_t e = std::min<int64_t>(c, length - p);
  if (!insert && e == 0) return text;
  const char* chars = text->Chars();
  // A null insert is fine here: StrChars yields the static empty text and StrLength 0, so the two
  // outer runs close up.
  return JoinThree(chars, p, StrChars(insert.get()), StrLength(insert.get()), chars + p + e, length - p - e);
}

Ref<Str> ReplaceRange(Ref<Str> insert, int32_t pos, int32_t len, Ref<Str> text) {
  return SpliceText(std::move(insert), pos, len, std::move(text), 0);
}

Ref<Str> ReplacAll(Ref<Str> insert, Ref<Str> old, Ref<Str> text) {
  int32_t olen = StrLength(old.get());
  int32_t length = StrLength(text.get());
  // Past this test both old and text hold at least one character, so calling Chars() on them below
  // needs no null check.
  if (olen == 0 || length < olen) return text;
  // Splicing each match in turn and searching on after the inserted text finds
  // the same matches as one left-to-right scan of the original text.
  std::vector<int32_t> found;
  // Matches never overlap, because from jumps past each one: "aa" in "aaaa" is found at 0 and 2,
  // not at 1.
  for (int32_t from = 0; length - from >= olen;) {
    int32_t at = FindTextNoCase(old->Chars(), olen, text->Chars() + from, length - from);
    if (at < 0) break;
    found.push_back(from + at);
    from += at + olen;
  }
  if (found.empty()) return text;
  int32_t ilen = StrLength(insert.get());
  // The exact final size: length 10 with two matches of 3 characters and an insert of 5 gives 10 +
  // 2 * 2 = 14.
  int64_t total = length + static_cast<int64_t>(found.size()) * (ilen - olen);
  // A total of 0 means matches covered the whole text and the insert was empty; the result is then
  // null, which reads as the empty text.
  if (total <= 0 || total > INT32_MAX) return nullptr;
  char* out = AllocStr(static_cast<int32_t>(total), 0);
  if (out == nullptr) return nullptr;
  const char* src = text->Chars();
  int32_t copied = 0;
  char* dst = out;
  // Each round copies the untouched gap before a match, then the insert; copied marks the first
  // source byte not yet dealt with.
  for (int32_t at : found) {
    std::memcpy(dst, src + copied, static_cast<size_t>(at - copied));
    dst += at - copied;
    std::memcpy(dst, StrChars(insert.get()), static_cast<size_t>(ilen));
    dst += ilen;
    copied = at + olen;
  }
  std::memcpy(dst, src + copied, static_cast<size_t>(length - copied));
  return Ref<Str>::Adopt(StrOfChars(out));
}

int32_t OffsetOf(Ref<Str> needle, Ref<Str> text) {
  int32_t nlen = StrLength(needle.get());
  if (nlen == 0) return 0;
  int32_t tlen = StrLength(text.get());
  if (tlen < nlen) return -1;
  return FindTextNoCase(needle->Chars(), nlen, text->Chars(), tlen);
}

}  // namespace mox
