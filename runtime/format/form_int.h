// FormInt: the one way numbers enter log lines. It picks a readable form for
// any 32-bit word, by its value:
//   a document window's id code      "w" + the code ("w0001")
//   a run-time sentinel              its name (0xDEADBEEF "DEADBEEF")
//   1000 .. 4095                     4 hex digits ("03E8")
//   4096 .. 65535                    5 hex digits ("0FFFF")
//   anything else                    the smart form of FormDateTime: decimal
//                                    for -512 .. 7679, "5,3" for a packed pair,
//                                    'ABCD' for a code, 8 hex digits otherwise
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The text of n; null only when the formatting failed (reported).
Ref<Str> FormInt(int32_t n);

// prefix + FormInt(n) + suffix as one new string; consumes prefix and suffix
// (either may be null).
Ref<Str> CatFormInt(Ref<Str> prefix, int32_t n, Ref<Str> suffix);

// prefix + n in plain decimal + suffix; consumes both strings.
Ref<Str> CatNum(Ref<Str> prefix, int32_t n, Ref<Str> suffix);

}  // namespace mox
