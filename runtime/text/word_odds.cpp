// Word and byte odds of generated code.
#include "runtime/text/word_odds.h"

#include <algorithm>
#include <cstring>

#include "runtime/text/str_bytes.h"

namespace mox {

int32_t PLength(const char* address) {
  if (IsNullRef(address)) return 0;
  // An odd address marks a length byte just before the text, so the result here is 0 to 255.
  if ((reinterpret_cast<uintptr_t>(address) & 1) != 0) return static_cast<uint8_t>(address[-1]);
  int32_t length;
  std::memcpy(&length, address - 4, sizeof length);
  return length;
}

Ref<Str> WordsToStr(int32_t offset, int32_t length, IntArray* array) {
  if (offset < 0) {
    // The complement lets a borrowed array start at byte 0, which a minus sign could not express:
    // -1 becomes 0 and -5 becomes 4.
    offset = ~offset;
    RetainObj(array);  // the byte-buffer call drops this one
  }
  return BytesToStr(offset, length, Ref<IntArray>::Adopt(array));
}

void WordsToBytes(Ref<Str> s, int32_t offset, int32_t length, Ref<IntArray> array) {
  StrToBytes(std::move(s), offset < 0 ? ~offset : offset, length, std::move(array));
}

int32_t AryByteAt(Ref<IntArray> array, int32_t offset) {
  // Widening before the multiplication keeps the byte count of a very large array from
  // overflowing.
  if (!array || offset < 0 || offset >= 4 * static_cast<int64_t>(array->Size())) return 0;
  return array->Bytes()[offset];
}

void MoveWords(Ref<IntArray> src, int32_t src_pos, Ref<IntArray> dst, int32_t dst_pos, int32_t count) {
  if (!src || !dst || src_pos < 1 || dst_pos < 1 || count <= 0) return;
  // Takes the smallest of the request and the words left on each side. With 10 words and position
  // 8, 10 - 8 + 1 = 3 remain; position 12 gives -1, so nothing moves.
  int64_t n = std::min<int64_t>({count, static_cast<int64_t>(src->Size()) - src_pos + 1,
                                 static_cast<int64_t>(dst->Size()) - dst_pos + 1});
  if (n <= 0) return;
  CopyBytes(src->Data() + (src_pos - 1), dst->Data() + (dst_pos - 1), static_cast<int32_t>(4 * n));
}

}  // namespace mox
