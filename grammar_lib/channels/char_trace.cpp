// Character and number traces of generated scanners on the debug channel.
#include "grammar_lib/channels/char_trace.h"

#include <array>
#include <string_view>

#include "grammar_lib/channels/debug_channel.h"

namespace mox {
namespace {

// The texts of the codes 128..214.
constexpr std::array<std::string_view, 87> kHighChars = {
    "A:", "A^", "C;", "E/", "N~", "O:", "U:", "a/", "a`", "a^",   // 128-137
    "a:", "a~", "a.", "c;", "e/", "e`", "e^", "e:", "i/", "i`",   // 138-147
    "i^", "i:", "n~", "o/", "o ", "o^", "o:", "o~", "u/", "u`",   // 148-157
    "u^", "u:", "t", "o", "c/", "L/", "$", "..", "[P]", "ss",     // 158-167
    "(R)", "(c)", "TM", "/", ":", "/=", "AE", "/O", "{8}", "+-",  // 168-177
    "<=", ">=", "Y=", "mu", "dl", "Sg", "Pi", "pi", "f/", "a_",   // 178-187
    "o_", "Om", "ae", "o/", "?_", "!_", "-/", "v/", "f", "~~",    // 188-197
    "Dl", "<<", ">>", "..", "  ", "A`", "A~", "O~", "OE", "oe",   // 198-207
    "--", "--", "``", "''", "%:", "dm", "y:",                     // 208-214
};

}  // namespace

bool fntrasci(int32_t ch) {
  if (ch == 0) {
    sWriteLn();
  } else if (ch >= 32 && ch <= 126) {
    sWriteC(static_cast<char>(ch));
  } else if (ch >= 128 && ch <= 214) {
    // Code 138 takes entry 10, "a:".
    sWriteText(kHighChars[static_cast<size_t>(ch - 128)]);
  } else if (ch < 215 || ch > 255) {
    sWriteC('.');
  }
  return true;
}

bool fntrhexn(int32_t v, int32_t k) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  auto bits = static_cast<uint32_t>(v);
  // For v = 0x1A2B and k = 3 the shifts are 8, 4 and 0, which gives "A2B". The test for j <= 8
  // also keeps the shift below 32, beyond which it would be undefined for a 32-bit value.
  for (int32_t j = k; j >= 1; --j) sWriteC(j <= 8 ? kDigits[(bits >> (4 * (j - 1))) & 15] : '0');
  return true;
}

bool fntrnmbr(int32_t n) {
  // sWriteI reserves its columns first, so a number due at column 112 or later starts a new line.
  sWriteI(n);
  return true;
}

}  // namespace mox
