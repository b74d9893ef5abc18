// Reading numbers, codes and truth values back from text.
#include "runtime/text/parse_int.h"

#include "runtime/text/word_odds.h"

namespace mox {
namespace {

constexpr uint32_t kCodeFull = 0x20000000;  // a code of four characters passes this

}  // namespace

int32_t MyParseInt(const char* chars, int32_t fixed) {
  if (IsNullRef(chars)) return 0;
  // In fixed mode a NUL does not end the text: before the first digit it is skipped like a blank,
  // so all 16 bytes must be readable.
  int32_t end = fixed != 0 ? 16 : PLength(chars);
  uint32_t value = 0;
  bool negative = false;
  bool hex = false;
  bool quoted = false;
  int32_t digits = 0;
  for (int32_t i = 0; i < end; ++i) {
    auto ch = static_cast<int32_t>(static_cast<int8_t>(chars[i]));
    if (quoted) {
      if (ch < 0x20 || ch > 0x7E) break;
      value = value * 256 + static_cast<uint32_t>(ch);
      // The first character is at least 0x20, so the value passes the limit exactly when the
      // fourth one is in; the closing quote of a full code is never read.
      if (value > kCodeFull) break;
      continue;
    }
    if (ch <= 0x20) {  // blanks, control bytes and bytes 0x80 and above
      if (digits == 0) continue;
      break;
    }
    if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
    if (ch == '\'' || ch == '"') {
      if (digits > 0) break;
      // One character closed by a quote, or standing last in the text, is a character value and
      // not a code.
      if (ch == '\'' && i + 1 < end && (i + 2 == end || chars[i + 2] == '\'')) {
        value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(chars[i + 1])));
        break;
      }
      quoted = true;
    } else if (ch == '-') {
      if (digits > 0) break;
      negative = true;
    } else if (ch >= '0' && ch <= '9') {
      value = value * (hex ? 16 : 10) + static_cast<uint32_t>(ch - '0');
      ++digits;
    } else if (ch >= 'A' && ch <= 'F' && hex) {
      value = value * 16 + static_cast<uint32_t>(ch - 'A' + 10);
      // Accepted only while the value is still 0, so both "0x1F" and "x1f" switch to base 16.
      ++digits;
    } else if (ch == 'X' && value == 0 && !hex) {
      hex = true;
    } else {
      break;
    }
  }
  // Pads a short code with blanks: 'AB goes 0x4142, 0x414220, 0x41422020 and stops there.
  if (quoted) {
    while (value < kCodeFull) value = value * 256 + 0x20;
  }
  auto result = static_cast<int32_t>(value);
  // A value that already wrapped to negative stays as it is, so "-2147483648" gives INT32_MIN
  // without an overflowing negation.
  return negative && result > 0 ? -result : result;
}

int32_t StrToInt(Ref<Str> s) { return s ? MyParseInt(s->Chars(), 0) : 0; }

int32_t ParseBool(Ref<Str> s) {
  if (!s) return 0;
  const char* chars = s->Chars();
  for (int32_t i = 0, n = s->Length(); i < n; ++i) {
    auto c = static_cast<uint8_t>(chars[i]);
    // A NUL is not skipped: it ends the search with 0.
    if ((c >= 1 && c <= 32) || c == ',' || c >= 128) continue;
    return c == '1' || c == 'T' || c == 't' ? 1 : 0;
  }
  return 0;
}

}  // namespace mox
