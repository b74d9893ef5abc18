// Reading numbers, codes and truth values back from text. Bad text gives a
// defined result (what was read up to the first character that does not
// fit), never a failure; the arithmetic wraps around in 32 bits.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The int at chars: the first 16 bytes when fixed is non-zero, else the
// counted text's length (PLength). Leading blanks and control bytes are
// skipped; "-" negates; "0x1F" and "x1f" are hexadecimal; a quoted text is a
// code ("'ABCD'", "'AB" gives 'AB  '), a quote around one character gives the
// character ('a' gives 97); the scan stops at the first byte that does not
// fit ("12ab" gives 12). 0 for null.
int32_t MyParseInt(const char* chars, int32_t fixed);

// MyParseInt of the string's characters; 0 for null. Consumes s.
int32_t StrToInt(Ref<Str> s);

// 1 when the first character other than a blank, a control byte, a comma or
// a byte 128..255 is '1', 'T' or 't'; else 0 (also for null). Consumes s.
int32_t ParseBool(Ref<Str> s);

}  // namespace mox
