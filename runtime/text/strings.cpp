// Strings: kind-0 objects with the length in data word 0 and the characters after it.
#include "runtime/text/strings.h"

#include <cstdlib>
#include <cstring>

#include "runtime/processes/named_locks.h"
#include "runtime/objects/object_tracking.h"

namespace mox {

char* AllocStr(int32_t length, uint32_t mark) {
  if (length <= 0 || length > 0x7FFFFFF0) return nullptr;
  auto* s = static_cast<Str*>(NewObj(StrWords(length), kKindString, mark != 0 ? mark : kMarkString));
  if (s == nullptr) return nullptr;
  s->Data()[0] = length;
  Log_Str_Cash(s, true);
  return s->Chars();
}

Str* StrOfChars(char* chars) {
  return reinterpret_cast<Str*>(chars - sizeof(int32_t) - sizeof(ObjectHeader));
}

namespace {

// The 16-bit guess: a second byte of 0 and a third that is not 0.
bool LooksWide(const char* chars) { return chars[0] != 0 && chars[1] == 0 && chars[2] != 0; }

Ref<Str> MakeWide(const char* chars) {
  // Units are read at even addresses: skip one byte when the pointer is odd.
  const auto* p = reinterpret_cast<const uint8_t*>(chars);
  if ((reinterpret_cast<uintptr_t>(p) & 1) != 0) ++p;
  int32_t n = 0;
  while (p[2 * n] != 0) ++n;
  if (n == 0) return nullptr;
  char* out = AllocStr(n, kMarkWideText);
  if (out == nullptr) return nullptr;
  for (int32_t i = 0; i < n; ++i) out[i] = static_cast<char>(p[2 * i]);
  return Ref<Str>::Adopt(StrOfChars(out));
}

}  // namespace

Ref<Str> MakeStr(const char* chars, int32_t length, uint32_t mark) {
  if (length == 0) {
    if (chars == nullptr || chars[0] == 0) return nullptr;
    if (mark == kMarkWideText && LooksWide(chars)) return MakeWide(chars);
    length = static_cast<int32_t>(std::strlen(chars));
  }
  if (mark == kMarkWideText) mark = 0;
  char* out = AllocStr(length, mark);
  if (out == nullptr) return nullptr;
  if (chars != nullptr) std::memcpy(out, chars, static_cast<size_t>(length));
  return Ref<Str>::Adopt(StrOfChars(out));
}

Str* StrRefChange(Str* s, int32_t delta, Location location) {
  (void)location;  // names the freeing site for diagnostics only
  if (IsNullRef(s) || (s->word1 & 0xFFFFFF00u) != 0) return nullptr;
  DebugHook(s);
  uint32_t count;
  {
    LockGuard lock(NamedLock::kStrnLok);
    int64_t next = static_cast<int64_t>(s->word1) + delta;
    if (next < 0) next = 0;  // a count never goes below zero
    s->word1 = static_cast<uint32_t>(next);
    count = s->word1 & 0xFF;
    if (s->word1 > 0xFF) return s;  // carried into the flag byte: permanent
  }
  if (count != 0) return s;
  Log_Str_Cash(s, false);
  std::free(s);
  return nullptr;
}

int32_t FixStrLen(char* chars) {
  if (IsNullRef(chars)) return 1;
  int32_t length = static_cast<int32_t>(std::strlen(chars));
  StrOfChars(chars)->Data()[0] = length;
  return length == 0 ? 1 : 0;
}

Ref<Str> IntToStr(uint32_t mark, int32_t n) {
  // The magnitude in unsigned arithmetic: the most negative int has no
  // positive counterpart in 32 bits.
  uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  constexpr int32_t kRoom = 12;  // a sign and ten digits, with one to spare
  char digits[kRoom];
  int32_t at = kRoom;
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (n < 0) digits[--at] = '-';
  return MakeStr(digits + at, kRoom - at, mark);
}

}  // namespace mox
