// The clean-up of a module's C++ text: compacted and re-laid in one byte
// buffer, given CR LF line ends and padded to a multiple of four bytes.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The cleaned text (consumed), also left in CleanBuf with its length in
// CleanLen. A non-empty tail is appended with the compile statistics; log
// writes the "+ CleanCp ", "* CleanCp " and "- CleanCp " lines. Texts of
// fewer than 3 characters come back unchanged with CleanLen 0; without a
// buffer the result of CleanByReplacing (CleanLen 0).
Ref<Str> CleanUpCpp(Ref<Str> label, Ref<Str> text, Ref<Str> tail, int32_t log);

// CleanUpCpp with a front gap of `gap` bytes instead of two per line plus
// 64, for tests of a gap too small for the line ends. A gap that the CR LF
// line ends would overrun is widened, never a line feed dropped.
Ref<Str> CleanUpCppWithGap(Ref<Str> label, Ref<Str> text, Ref<Str> tail, int32_t log, int32_t gap);

// The clean-up without a buffer: chains of whole-text replacements repeated
// until the length stays. Consumes the text.
Ref<Str> CleanByReplacing(Ref<Str> text);

}  // namespace mox
