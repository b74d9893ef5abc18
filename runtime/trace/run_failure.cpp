// The run-time failure.
#include "runtime/trace/run_failure.h"

#include <string>

#include "runtime/hooks/alert_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/trace/trace.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;
}

void Array_Bounds_Fail(int32_t index, int32_t limit) {
  PushTrace("Array_Bounds_Fail", MOX_HERE);
  // The four blanks are the code of no process.
  std::string text = "Array bounds check " + std::to_string(index) + "<" + std::to_string(limit) + " {    }";
  ShowAlert(MakeStr(text.c_str(), static_cast<int32_t>(text.size()), static_cast<uint32_t>(MOX_HERE)),
            FourCC("Stop"), 0);
  throw RunTimeFailure{FourCC("Arry")};
}

}  // namespace mox
