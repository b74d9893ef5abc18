// The state of a build's C++ output: the string-literal table, the shared
// header's name and the buffer of the last cleaned text. One set per program
// run; only the application thread touches it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The first three characters of every literal name: "_S_", or "_" + the
// base digit + "_" when the source defines _BASE_.
extern std::string StrLitPrefix;
// 0: nothing collected; 1001..9999: the last number given out; negative (its
// one's complement) between writing the definitions and the header.
extern int32_t StrLitCount;
// While collecting: one line per literal (name, tab, raw text, line feed);
// after the definitions: their extern lines.
extern std::string StrLitList;
// The application's shared header ("App.h"); no literal is converted while
// it is empty.
extern std::string CppHdrName;
// The last text CleanUpCpp cleaned and its length in bytes (a multiple of 4;
// 0: the text is not in the buffer).
extern Ref<IntArray> CleanBuf;
extern int32_t CleanLen;

// The first line of StrLitList per raw text with its letters folded, so a
// lookup answers what a case-blind search of the table for the first match
// would. Kept with StrLitList by the collect mode.
struct StrLitEntry {
  std::string name;
  std::string raw;
};
extern std::unordered_map<std::string, StrLitEntry> StrLitIndex;

// Back to no literals: the table, its index, the count and the header name.
void ResetStrLits();

}  // namespace mox
