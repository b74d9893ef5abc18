// Small routines of generated code.
#include "runtime/text/small_utils.h"

#include <algorithm>
#include <cstring>

#include "runtime/format/log_text.h"
#include "runtime/text/word_helpers.h"

namespace mox {

Ref<Str> IntText(int32_t n) { return IntToStr(0, n); }

Ref<Str> NumText(int32_t n) {
  if (n == ShortOf(n)) return IntText(n);
  auto u = static_cast<uint32_t>(n);
  // Small values still get five digits: 40000 becomes 0x09C40.
  int32_t digits = u <= 0xFFFFF ? 5 : u <= 0xFFFFFF ? 6 : 8;
  return AppHexN(nullptr, n, -digits, nullptr);
}

int32_t HighBit(int32_t n) {
  if (n < 0) return 31;
  int32_t bit = -1;
  for (auto u = static_cast<uint32_t>(n); u != 0; u >>= 1) ++bit;
  return bit;
}

Ref<IntArray> SizeIntAry(Ref<IntArray> array, int32_t n) {
  if (!array) return nullptr;
  int64_t old = array->Size();
  int64_t size = n;
  bool copy = true;
  bool fresh = false;
  // The top bit serves as a "do not copy" flag: 0x80000064 asks for 100 words without the old
  // contents.
  if (n < -0x70000000) {
    size = n & 0x7FFFFFFF;
    copy = false;
  } else if (size + old == 0) {
    size = old;
    fresh = true;
  } else if (size <= 0) {
    return nullptr;
  }
  // Going from 20 words to 12 keeps the array, since 20 < 24, and clears words 12 to 19; from 24
  // words it allocates. A kept array still reports its old Size().
  if (!fresh && old >= size && old < size + 999 && old < std::max<int64_t>(2 * size, 16)) {
    std::memset(array->Data() + size, 0, static_cast<size_t>(4 * (old - size)));
    return array;
  }
  auto* grown = static_cast<IntArray*>(NewObj(static_cast<int32_t>(size), kKindWords, 0));
  if (grown == nullptr) return nullptr;
  if (copy) std::memcpy(grown->Data(), array->Data(), static_cast<size_t>(4 * std::min(old, size)));
  return Ref<IntArray>::Adopt(grown);
}

void ZeroAryRange(Ref<IntArray> array, int32_t start, int32_t count) {
  if (!array) return;
  int64_t size = array->Size();
  int64_t from = std::max(start, 0);
  if (from >= size) return;
  // from is 64-bit, so a large count cannot overflow the sum before it is clipped.
  int64_t end = count <= 0 ? size : std::min(size, from + count);
  std::memset(array->Data() + from, 0, static_cast<size_t>(4 * (end - from)));
}

int32_t CutAtLastLF(Ref<Str> text, int32_t limit) {
  // A null text or a limit of 0 or less leaves n at most 0, so the loop does not run.
  int32_t n = std::min(limit, StrLength(text.get()));
  const char* chars = StrChars(text.get());
  for (int32_t i = n - 1; i >= 0; --i) {
    // The line feed belongs to the prefix: "ab\ncd" gives 3 with limit 5, but 0 with limit 2.
    if (chars[i] == '\n') return i + 1;
  }
  return 0;
}

}  // namespace mox
