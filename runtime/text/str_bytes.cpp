// Strings and word arrays used as byte buffers: the array's data bytes, from data word 0 on.
#include "runtime/text/str_bytes.h"

#include <algorithm>
#include <cstring>

#include "runtime/text/str_compare.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

int64_t ByteSize(const IntArray* array) { return 4 * static_cast<int64_t>(array->Size()); }

}  // namespace

void DropBufCount(Ref<IntArray> array) {
  // Leak takes the pointer out of the reference, so its destructor does not release, and possibly
  // free, the array.
  IntArray* a = array.Leak();
  // A count of 0 must stay: decrementing it would borrow from the other bits of the word.
  if (IsNullRef(a) || a->IsPermanent() || a->CountByte() == 0) return;
  DebugHook(a);
  --a->word1;
}

Ref<Str> StrFromWords(Ref<IntArray> array) { return BytesToStr(0, 0, std::move(array)); }

Ref<Str> BytesToStr(int32_t offset, int32_t len, Ref<IntArray> array) {
  BufferArg buf(std::move(array));
  IntArray* a = buf.get();
  if (a == nullptr) return nullptr;
  int64_t from = std::max(offset, 0);
  int64_t remaining = ByteSize(a) - from;
  if (remaining <= 0) return nullptr;
  if (len < 0) {
    // Here the length is exact and the array's contents are not looked at; only its remaining size
    // limits the result.
    int64_t n = std::min(remaining, -static_cast<int64_t>(len));
    return MakeStr(nullptr, static_cast<int32_t>(n), 0);
  }
  int64_t limit = len > 0 ? std::min<int64_t>(remaining, len) : remaining;
  const auto* p = reinterpret_cast<const char*>(a->Bytes() + from);
  // The search is bounded by limit, so an array without a NUL is not read past its end.
  const void* nul = std::memchr(p, 0, static_cast<size_t>(limit));
  int64_t n = nul != nullptr ? static_cast<const char*>(nul) - p : limit;
  if (n == 0) return nullptr;
  return MakeStr(p, static_cast<int32_t>(n), 0);
}

void StrToBytes(Ref<Str> s, int32_t offset, int32_t len, Ref<IntArray> array) {
  BufferArg buf(std::move(array));
  IntArray* a = buf.get();
  if (a == nullptr || offset < 0) return;
  int64_t room = ByteSize(a) - offset;
  if (len > 0) room = std::min<int64_t>(room, len);
  if (room <= 0) return;
  uint8_t* dst = a->Bytes() + offset;
  int64_t slen = StrLength(s.get());
  // A text that fills the room gets no NUL: "abcd" with len 4 writes just four bytes, so readers
  // must go by the length.
  if (slen >= room) {
    std::memcpy(dst, s->Chars(), static_cast<size_t>(room));
    return;
  }
  if (slen > 0) std::memcpy(dst, s->Chars(), static_cast<size_t>(slen));
  dst[slen] = 0;
  // "abc" with len 8 writes three characters, a NUL and four more zero bytes; with len 0 the bytes
  // after the NUL keep their contents.
  if (len != 0) std::memset(dst + slen + 1, 0, static_cast<size_t>(room - slen - 1));
}

int32_t FindInBytes(Ref<Str> s, int32_t from, int32_t len, Ref<IntArray> array) {
  BufferArg buf(std::move(array));
  IntArray* a = buf.get();
  if (!s || a == nullptr) return -1;
  // The sign of from picks the mode, so offset 0 is always a search and never a comparison.
  int64_t at = from >= 0 ? from : -static_cast<int64_t>(from);
  int64_t room = ByteSize(a) - at;
  if (len > 0) room = std::min<int64_t>(room, len);
  if (room <= 0) return -1;
  const auto* bytes = reinterpret_cast<const char*>(a->Bytes() + at);
  if (from < 0) {
    int32_t d = CompareNoCase(s->Chars(), s->Length(), bytes, static_cast<int32_t>(room));
    // Differences come out negative whichever side is greater, so the result tells equal from
    // unequal but not the order.
    return d < 0 ? d : -d;
  }
  int32_t found = FindTextNoCase(s->Chars(), s->Length(), bytes, static_cast<int32_t>(room));
  // The match is relative to the search start, so adding it back gives an offset from data byte 0:
  // a hit at 3 after from = 10 returns 13.
  return found < 0 ? -1 : static_cast<int32_t>(at) + found;
}

}  // namespace mox
