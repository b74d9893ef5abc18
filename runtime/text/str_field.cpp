// The field scanner under the text chunks and path resolution.
#include "runtime/text/str_field.h"

#include <algorithm>
#include <cstring>

#include "runtime/text/str_codes.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// A white byte: at most 32 as a signed byte, so bytes 128..255 too (NUL, the
// end of the text, is tested first by every caller).
inline bool IsWhite(char c) { return static_cast<int8_t>(c) <= 32; }

// IsIdentChar by table: the token scan asks it for every byte.
constexpr struct IdentTable {
  bool is[256] = {};
  constexpr IdentTable() {
    for (int c = 0; c < 256; ++c) is[c] = IsIdentChar(c) != 0;
  }
  bool operator()(char c) const { return is[static_cast<uint8_t>(c)]; }
} kIdent;

// The end of the item that starts at pos: the next d, or the end of the text
// (the first NUL; text[length] is the terminating one).
int32_t ItemEnd(const char* text, int32_t pos, int32_t length, char d) {
  const char* p = text + pos;
  auto rest = static_cast<size_t>(length - pos);
  const void* hit = d != 0 ? std::memchr(p, d, rest) : nullptr;
  size_t span = hit != nullptr ? static_cast<size_t>(static_cast<const char*>(hit) - p) : rest;
  const void* nul = std::memchr(p, 0, span);
  return pos + static_cast<int32_t>(nul != nullptr ? static_cast<const char*>(nul) - p : span);
}

}  // namespace

int32_t NthField(int32_t delimiter, int32_t n, const Str* s, int32_t* out_len) {
  int32_t length = StrLength(s);
  if (length == 0) {
    if (out_len != nullptr) *out_len = 0;
    return 0;
  }
  const char* text = s->Chars();
  int32_t k = std::max(n, -1);  // fields still to pass; negative while counting
  int32_t e = n < -1 ? 0 : n;   // the count's correction for the end
  if (delimiter == kChunkLines) delimiter = '\n';
  const char d = static_cast<char>(delimiter & 0x7F);
  int32_t pos = 0, start = 0, flen = 0;
  for (;;) {
    if (delimiter <= 0) {
      while (text[pos] != 0 && IsWhite(text[pos])) ++pos;
    }
    if (text[pos] == 0) {
      if (k < 0) return std::min(e - k, pos);
      start = pos;
      flen = 0;
      break;
    }
    if (--k == 0) start = pos;
    if (delimiter == 0) {
      while (!IsWhite(text[pos])) ++pos;
    } else if (delimiter < 0) {
      if (kIdent(text[pos])) {
        while (kIdent(text[pos])) ++pos;
      } else {
        ++pos;
      }
    } else {
      pos = ItemEnd(text, pos, length, d);
    }
    if (k == 0) {
      flen = pos - start;
      break;
    }
    if (text[pos] == 0) {
      if (k < 0 && e == 0) e = -1;
      continue;
    }
    if (delimiter >= 0) ++pos;  // over the delimiter or the white byte after a word
  }
  if (out_len != nullptr) *out_len = flen;
  return start;
}

}  // namespace mox
