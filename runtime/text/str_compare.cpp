// Comparison and search that ignore ASCII case (a-z read as A-Z).
#include "runtime/text/str_compare.h"

#include <algorithm>

namespace mox {
namespace {

// Orders and searches texts byte by byte, folding a-z to A-Z through Upper first. StrCompare
// settles null strings itself and passes the rest to CompareNoCase, which answers with a byte
// difference, so only its sign or zero gives the order. FindTextNoCase folds the same way, while
// CompareMapped takes its mapping from the caller's table.
inline uint8_t Upper(char c) {
  auto b = static_cast<uint8_t>(c);
  return b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 32) : b;
}

}  // namespace

int32_t StrCompare(Ref<Str> s1, Ref<Str> s2) {
  if (!s1) return s2 ? 1 : 0;
  if (!s2) return -1;
  return CompareNoCase(s1->Chars(), s1->Length(), s2->Chars(), s2->Length());
}

int32_t CompareNoCase(const char* a, int32_t alen, const char* b, int32_t blen) {
  alen = std::max(alen, 0);
  blen = std::max(blen, 0);
  int32_t n = std::min(alen, blen);
  for (int32_t i = 0; i < n; ++i) {
    if (b[i] == 0) return static_cast<uint8_t>(a[i]);
    uint8_t x = Upper(a[i]), y = Upper(b[i]);
    // Folding upward puts '_' (95) after the letters: 'a' against '_' gives 65 - 95 = -30.
    if (x != y) return x - y;
  }
  if (alen > n) return static_cast<uint8_t>(a[n]);
  if (blen > n) return -static_cast<int32_t>(static_cast<uint8_t>(b[n]));
  return 0;
}

int32_t FindTextNoCase(const char* pat, int32_t plen, const char* text, int32_t tlen) {
  plen = std::max(plen, 0);
  int64_t last = static_cast<int64_t>(tlen) - plen;
  if (last < 0) return -1;
  // The pattern ends at its first NUL; the search range still uses plen.
  int32_t q = 0;
  while (q < plen && pat[q] != 0) ++q;
  if (q == 0) return 0;
  uint8_t first = Upper(pat[0]);
  for (int32_t i = 0; i <= static_cast<int32_t>(last); ++i) {
    if (Upper(text[i]) != first) continue;
    // No text bound is needed here: q <= plen and i <= tlen - plen keep i + j below tlen.
    int32_t j = 1;
    while (j < q && Upper(text[i + j]) == Upper(pat[j])) ++j;
    if (j == q) return i;
  }
  return -1;
}

int32_t CompareMapped(const char* a, const char* b, const uint8_t* table) {
  for (int32_t i = 0;; ++i) {
    auto x = static_cast<uint8_t>(a[i]), y = static_cast<uint8_t>(b[i]);
    int32_t d = table[x] - table[y];
    if (d != 0 || x == 0 || y == 0) return d;
  }
}

}  // namespace mox
