#include "window/delays.h"

namespace mox {

// Stand-ins until Delay and the delayed events are built.
int32_t SleepCounter() { return 0; }

void Delaying() {}

}  // namespace mox
