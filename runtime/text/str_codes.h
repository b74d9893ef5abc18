// Four-character codes and hexadecimal text. A code (FourCC) is an int whose
// bytes spell it, first character in the high byte; 0x20202020 (four blanks)
// means no code.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The code's bytes from the high byte down, up to the first zero byte (so 0
// gives null). The string's origin is this routine's location.
Ref<Str> CodeToStr(int32_t code);

// The code of the first four characters, padded with blanks: 0 for a null
// text, 0x20202020 for an empty one.
int32_t TextToCode(const char* text);

// TextToCode of the string's characters; consumes s.
int32_t StrToCode(Ref<Str> s);

// The first up to four characters from the high byte down, zero-padded at
// the low end ("AB" gives 0x41420000); 0 for an empty or null text.
int32_t PackChars4(const char* text);

// 1 for 0-9, A-Z, a-z and '_', else 0.
constexpr int32_t IsIdentChar(int32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ? 1 : 0;
}

// Writes the low `digits` hexadecimal digits of value (digits clamped to
// 1..8), most significant first, upper case, and returns how many it wrote.
int32_t HexDigits(char* out, uint32_t value, int32_t digits);

// That many upper-case hexadecimal digits of value (digits & 15, clamped to
// 1..8), as the hexadecimal formats of the value formatter write them.
Ref<Str> HexStr(int32_t value, int32_t digits);

}  // namespace mox
