// The joining of lines before the C++ splitter looks at a module's text:
// "prep" (mode 1) and "fix" (mode 0), in one pass or as chains of
// whole-text replacements.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kPrepMode = 1;
constexpr int32_t kFixMode = 0;

// "prep": a line feed before ")", "," or ";" goes, one before "}" goes after
// "}" or ";", one after ")" goes before " {" and becomes a blank before "{".
// "fix": a carriage return becomes a line feed, a blank between "{" and "/"
// a tab. One pass; texts of 3 characters or fewer come back unchanged.
// Consumes the text and the label (the pacifier's).
Ref<Str> FastReplacement(int32_t mode, Ref<Str> text, Ref<Str> label);

// The same steps as chains of whole-text replacements. Consumes the text.
Ref<Str> ReplaceChains(int32_t mode, Ref<Str> text);

// FastReplacement while FastReplaceOn is set, else ReplaceChains.
Ref<Str> PrepareCppText(int32_t mode, Ref<Str> text, Ref<Str> label);

}  // namespace mox
