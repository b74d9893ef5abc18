// Sleeping a process for a number of milliseconds and posting an event to
// oneself after a delay. The 100 ms tick of the main window (Delaying) is
// the only clock that wakes sleepers and releases delayed events. Due times
// are on the host's monotonic millisecond count (kept in 32 bits and
// compared with wrap-around), never the time of day, so midnight changes
// nothing.
//
// The sleep-and-delay counter: its low half counts sleeping processes, its
// high half goes down by one (0x10000) for every delayed event waiting. It
// is 0 exactly when nobody sleeps and nothing waits, negative while delayed
// events wait. The counter and the delayed list change under " EvenLok".
#pragma once

#include <cstdint>

#include "runtime/processes/event.h"

namespace mox {

// Returns after ms milliseconds, on the ceil(ms / 100)-th tick after the
// call. Returns at once for ms <= 0, on the GUI thread (whose own tick would
// have to wake it) and on a thread without a process.
void Delay(int32_t ms);

// Posts the event to the calling process once `delay` ms have passed (at the
// first tick at or after its due time; one delayed event per tick). A delay
// of 0 or less posts it at once. Without memory nothing happens.
void DelayedEvt(int32_t what, int32_t value, int32_t data1, int32_t data2, int32_t delay);

// The tick's share (GUI thread, while the counter is not 0): counts every
// sleeping process down by 100 ms and wakes those whose time is up; then
// releases the first delayed event when it is due, to the process that
// posted it, as an asynchronous event from that process.
void Delaying();

int32_t SleepDelayCounter();

// The first delayed event, linked through `next`, its due time in `state`
// (for dumps and tests).
Event* DelayListHead();

}  // namespace mox
