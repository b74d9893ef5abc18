// The process event filters as the event routing rule asks them.
#pragma once

#include <cstdint>

namespace mox {

// The owner process code of the first process event filter that accepts the
// event code, or 0. No filter listens until the listeners are built: 0.
int32_t FindProcEventFor(int32_t code);

}  // namespace mox
