// The state of a build's C++ output.
#include "builder/cpp_output/cpp_state.h"

namespace mox {

std::string StrLitPrefix = "_S_";
int32_t StrLitCount = 0;
std::string StrLitList;
std::string CppHdrName;
Ref<IntArray> CleanBuf;
int32_t CleanLen = 0;
std::unordered_map<std::string, StrLitEntry> StrLitIndex;

void ResetStrLits() {
  CppHdrName.clear();
  StrLitList.clear();
  StrLitIndex.clear();
  StrLitCount = 0;
}

}  // namespace mox
