#include "runtime/trace.h"

namespace mox {

void PushTrace(const char*, Location) {}

void PopTrace() {}

}  // namespace mox
