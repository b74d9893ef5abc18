// FormDateTime: dates, times, truth values, hexadecimal and the smart number
// form, built in this thread's PstrBuf (each thread has its own, so two
// threads may format at once).
#pragma once

#include <cstdint>

#include "runtime/objects/int32.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Formats (the value is seconds since 2000 for the date and time forms):
//   0x80000000 + k (k < 0x10000)  the low k & 15 hex digits (1..8), upper case
//   'Bool'                        "false" for 0, else "true"
//   'Form'                        the smart form (see the definition)
//   other negative                "yyyy Mon d"
//   0                             "yyyy Mon d, h:mm:ss"
//   1                             "h:mm:ss"
//   other positive                "mm:ss"
constexpr int32_t kFormHexDigits = INT32_MIN;  // + the number of digits
constexpr int32_t kFormBool = FourCC("Bool");
constexpr int32_t kFormSmart = FourCC("Form");

// The text as a new string; null if memory runs out or the formatting failed
// (a failure is reported: CatchAllReport).
Ref<Str> FormDateTime(int32_t value, int32_t format);

// The same text left in this thread's PstrBuf, which is emptied first (for
// routines that glue it into a longer string); false when it failed.
bool FormDateTimeInPstr(int32_t value, int32_t format);

}  // namespace mox
