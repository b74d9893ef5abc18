// Four-character codes as printable ids.
#include "runtime/objects/ch4_codes.h"

namespace mox {
namespace {

// 0x80 in every byte of the code that is outside 0x20..0x7E.
uint32_t BadBytes(uint32_t v) {
  uint32_t low7 = v & 0x7F7F7F7Fu;
  uint32_t at_least_20 = (low7 + 0x60606060u) & 0x80808080u;  // no carry between bytes
  uint32_t at_least_7f = (low7 + 0x01010101u) & 0x80808080u;
  uint32_t good = at_least_20 & ~at_least_7f & ~v & 0x80808080u;
  return ~good & 0x80808080u;
}

// The bad bytes replaced by the byte fill.
uint32_t Replaced(uint32_t v, uint32_t fill) {
  uint32_t mask = (BadBytes(v) >> 7) * 0xFF;
  return (v & ~mask) | (fill * 0x01010101u & mask);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A letter that has a next letter: A..Y or a..y.
bool IsSteppableLetter(char c) { return (c >= 'A' && c <= 'Y') || (c >= 'a' && c <= 'y'); }

}  // namespace

int32_t BlankCh4(int32_t code) { return static_cast<int32_t>(Replaced(static_cast<uint32_t>(code), 0x20)); }

int32_t IsCh4Code(int32_t n) { return BadBytes(static_cast<uint32_t>(n)) == 0 ? 1 : 0; }

int32_t IncCh4(int32_t code) {
  uint32_t v = Replaced(static_cast<uint32_t>(code), '0');
  char c[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
               static_cast<char>(v)};
  auto pack = [&c] {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(c[0])) << 24 |
                                static_cast<uint32_t>(static_cast<uint8_t>(c[1])) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(c[2])) << 8 |
                                static_cast<uint32_t>(static_cast<uint8_t>(c[3])));
  };
  // Last place.
  if (c[3] == '0' || !IsDigit(c[3])) {
    c[3] = '1';
    return pack();
  }
  if (c[3] != '9') {
    ++c[3];
    return pack();
  }
  // Third place: the last becomes '0' whatever happens.
  c[3] = '0';
  if ((c[2] >= '1' && c[2] <= '8') || IsSteppableLetter(c[2])) {
    ++c[2];
    return pack();
  }
  if (c[2] != '9') {
    c[2] = '1';
    return pack();
  }
  // Second place.
  c[2] = '0';
  if ((c[1] >= '1' && c[1] <= '8') || IsSteppableLetter(c[1])) {
    ++c[1];
    return pack();
  }
  if (c[1] != '9') {
    c[1] = '1';
    return pack();
  }
  // Carry out of the second place, by the first character.
  c[1] = '0';
  auto first = static_cast<uint8_t>(c[0]);
  if (first >= 'z') {
    c[0] = '!';
    c[3] = '1';
  } else if (first >= 'Z' && first <= '`') {
    c[0] = 'a';
  } else if (first >= '9' && first <= '@') {
    c[0] = 'A';
  } else {
    ++c[0];
  }
  return pack();
}

}  // namespace mox
