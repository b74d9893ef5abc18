// Character and substring access. Both consume the string they are given
// (SubStr may hand it back as its result).
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The byte (0..255) at 0-based pos, or 0 when pos is outside the string.
int32_t StrCharAt(int32_t pos, Ref<Str> s);

// Bytes pos .. pos+len-1 clipped to the end, as a new string (mark 0); null
// when pos is negative, s is empty or nothing remains. pos 0 with len equal
// to the length returns s itself.
Ref<Str> SubStr(int32_t pos, int32_t len, Ref<Str> s);

}  // namespace mox
