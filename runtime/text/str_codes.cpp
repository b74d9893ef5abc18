// Four-character codes and hexadecimal text.
#include "runtime/text/str_codes.h"

#include <algorithm>

#include "runtime/format/form_date_time.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;

// The first four characters from the high byte down; the places after the
// text's end get the pad byte. 0 for a null text.
int32_t PackText(const char* text, uint32_t pad) {
  if (IsNullRef(text)) return 0;
  uint32_t code = 0;
  bool ended = false;
  for (int32_t i = 0; i < 4; ++i) {
    ended = ended || text[i] == 0;
    code = code << 8 | (ended ? pad : static_cast<uint8_t>(text[i]));
  }
  return static_cast<int32_t>(code);
}

}  // namespace

Ref<Str> CodeToStr(int32_t code) {
  char chars[4];
  int32_t n = 0;
  for (int32_t shift = 24; shift >= 0; shift -= 8) {
    char c = static_cast<char>(static_cast<uint32_t>(code) >> shift);
    if (c == 0) break;
    chars[n++] = c;
  }
  if (n == 0) return nullptr;
  return MakeStr(chars, n, static_cast<uint32_t>(MOX_HERE));
}

int32_t TextToCode(const char* text) { return PackText(text, 0x20); }

int32_t StrToCode(Ref<Str> s) { return TextToCode(StrChars(s.get())); }

int32_t PackChars4(const char* text) { return PackText(text, 0); }

int32_t HexDigits(char* out, uint32_t value, int32_t digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  int32_t d = std::clamp(digits, 1, 8);
  for (int32_t i = 0; i < d; ++i) out[i] = kHex[(value >> (4 * (d - 1 - i))) & 15];
  return d;
}

Ref<Str> HexStr(int32_t value, int32_t digits) { return FormDateTime(value, kFormHexDigits + (digits & 15)); }

}  // namespace mox
