// The short-string buffer.
#include "runtime/text/pstr_buf.h"

#include <algorithm>
#include <cstring>

#include "runtime/text/str_bytes.h"
#include "runtime/text/str_codes.h"

namespace mox {
namespace {

// A permanent kind-1 array laid out like a static one, zeroed per thread.
struct PstrBlock {
  // The words must follow the header directly, because PstrBuf hands out the header's address as
  // an IntArray.
  ObjectHeader header;
  int32_t words[kPstrBufWords];
};
constinit thread_local PstrBlock pstr_block{
    {kMarkStaticArray, static_cast<uint32_t>(kKindWords) << 16 | 0xFF00u, kPstrBufWords}, {}};

constexpr int32_t kMaxPstrLength = 255;

int64_t ByteSize(const IntArray* a) { return 4 * static_cast<int64_t>(a->Size()); }

// An array of no words has no length byte, so it counts as empty text.
int32_t LengthByte(IntArray* a) { return a->Size() > 0 ? a->Bytes()[0] : 0; }

// Appends n bytes, all or nothing: the new length must stay at most 255 and
// the length byte and the characters must fit in the array.
void Append(IntArray* a, const char* chars, int32_t n) {
  if (a == nullptr || n <= 0) return;
  // 64 bits keep len + n from overflowing for a very long string.
  int64_t len = LengthByte(a);
  // The extra 1 is the length byte: a 4-word array has 16 bytes and holds at most 15 characters.
  if (len + n > kMaxPstrLength || len + n + 1 > ByteSize(a)) return;
  std::memcpy(a->Bytes() + 1 + len, chars, static_cast<size_t>(n));
  a->Bytes()[0] = static_cast<uint8_t>(len + n);
}

void AppendChar(IntArray* a, char c) { Append(a, &c, 1); }

}  // namespace

Ref<IntArray> PstrBuf() { return Ref<IntArray>::Adopt(reinterpret_cast<IntArray*>(&pstr_block.header)); }

void PstrClear(Ref<IntArray> buf) {
  BufferArg b(std::move(buf));
  // Clears the length and the first three characters; later bytes keep their old contents.
  if (b.get() != nullptr && b.get()->Size() > 0) b.get()->Data()[0] = 0;
}

int32_t PstrLen(Ref<IntArray> buf) {
  BufferArg b(std::move(buf));
  return b.get() != nullptr ? LengthByte(b.get()) : 0;
}

Ref<Str> PstrToStr(Ref<IntArray> buf) {
  BufferArg b(std::move(buf));
  IntArray* a = b.get();
  if (a == nullptr) return nullptr;
  // A length byte larger than the array (set from outside) is read only as
  // far as the array goes.
  int64_t len = std::min<int64_t>(LengthByte(a), ByteSize(a) - 1);
  if (len <= 0) return nullptr;
  const auto* chars = reinterpret_cast<const char*>(a->Bytes() + 1);
  const void* nul = std::memchr(chars, 0, static_cast<size_t>(len));
  int64_t n = nul != nullptr ? static_cast<const char*>(nul) - chars : len;
  if (n == 0) return nullptr;
  return MakeStr(chars, static_cast<int32_t>(n), 0);
}

void AppChar(Ref<IntArray> buf, int32_t c) {
  BufferArg b(std::move(buf));
  AppendChar(b.get(), static_cast<char>(c));
}

void AppPstr(Ref<IntArray> buf, Ref<Str> s) {
  BufferArg b(std::move(buf));
  if (s) Append(b.get(), s->Chars(), s->Length());
}

void TrimPstr(Ref<IntArray> buf, int32_t n) {
  BufferArg b(std::move(buf));
  IntArray* a = b.get();
  if (a == nullptr) return;
  // Widened before negating, since INT32_MIN has no positive 32-bit counterpart.
  int64_t m = n < 0 ? -static_cast<int64_t>(n) : n;
  int64_t len = LengthByte(a);
  // The test adds m to the current length even when cutting: in 256 bytes, a text of 200 with m =
  // 60 needs 261 and stays unchanged.
  if (m >= 256 || m + len + 1 > ByteSize(a)) return;
  // With n = -8 a text of 3 gets five blanks, while one of 12 is left alone; n = 8 would cut the
  // latter to 8.
  if (len < m) {
    std::memset(a->Bytes() + 1 + len, ' ', static_cast<size_t>(m - len));
    a->Bytes()[0] = static_cast<uint8_t>(m);
  } else if (n >= 0 && len > m) {
    a->Bytes()[0] = static_cast<uint8_t>(m);
  }
}

void AppHex(Ref<IntArray> buf, int32_t value, int32_t digits) {
  BufferArg b(std::move(buf));
  char hex[8];
  int32_t d = HexDigits(hex, static_cast<uint32_t>(value), digits);
  // Digits go in singly, so a nearly full buffer keeps the leading ones that fit: at length 253,
  // four digits leave two.
  for (int32_t i = 0; i < d; ++i) AppendChar(b.get(), hex[i]);
}

void AppNum(Ref<IntArray> buf, int32_t n) {
  BufferArg b(std::move(buf));
  if (n == INT32_MIN) {
    Append(b.get(), "-2147483648", 11);  // no positive counterpart: written whole
    return;
  }
  char digits[11];
  // Digits come out lowest first, so the array is filled from its end; 11 places hold ten digits
  // and a sign.
  int32_t at = 11;
  uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  // The body runs at least once, so 0 is written as "0".
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (n < 0) digits[--at] = '-';
  for (int32_t i = at; i < 11; ++i) AppendChar(b.get(), digits[i]);
}

void AppCh4(Ref<IntArray> buf, int32_t code) {
  BufferArg b(std::move(buf));
  // The shift brings each byte to the top in turn; a zero byte in the middle is passed over, so
  // 0x41004200 appends "AB".
  for (uint32_t rest = static_cast<uint32_t>(code); rest != 0; rest <<= 8) {
    uint32_t c = rest >> 24;
    if (c >= 0x20 && c < 0x7F) AppendChar(b.get(), static_cast<char>(c));
  }
}

}  // namespace mox
