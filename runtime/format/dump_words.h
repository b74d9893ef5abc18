// Word dumps for the debug log: words through FormInt, each after a blank,
// folded before column 80.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The |n| words at address, the first line starting at column |start|. With
// more than 15 words, or a non-zero label base, each folded line starts with
// "\n  +" and the hex label (base + the index of its first word; 2 digits, 3
// from 256 words, 4 above 4095), else with a LF and three blanks. A negative
// start ends the dump after a zero word that follows another zero word. "[]"
// for null.
Ref<Str> DumpWords(const int32_t* address, int32_t n, int32_t start, int32_t base);

// DumpWords of the array from its first header word (labels -3, -2, -1 for
// the header): its data-word count of words, or count when that is positive
// and smaller. "[]" for null. Consumes the array.
Ref<Str> DumpAryText(Ref<IntArray> array, int32_t count, int32_t start);

}  // namespace mox
