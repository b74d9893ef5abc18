// Delay and the delayed events as the tick drives them. Until they are
// built no process sleeps and no event is delayed.
#pragma once

#include <cstdint>

namespace mox {

// The number of processes sleeping in Delay: 0.
int32_t SleepCounter();

// The tick's step over sleeping processes and delayed events: nothing.
void Delaying();

}  // namespace mox
