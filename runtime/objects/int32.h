// 32-bit integer arithmetic that wraps around like the machine words the
// program computes on, without signed-overflow undefined behaviour.
#pragma once

#include <cstdint>

namespace mox {

constexpr int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
constexpr int32_t WrapNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
// Left shift of the bit pattern (no undefined behaviour for negative values).
constexpr int32_t ShiftLeft(int32_t a, int n) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) << n);
}

// A four-character code: first character in the high byte ('Sys!').
constexpr int32_t FourCC(const char (&s)[5]) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24 |
                              static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16 |
                              static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8 |
                              static_cast<uint32_t>(static_cast<unsigned char>(s[3])));
}

}  // namespace mox
