// Timers: WM_TIMER (p1 = the timer's id) for a window every period, taken
// after every other kind of message (display.h). Due times follow
// MonotonicMillis. On the real clock a late timer skips the periods it missed;
// on the virtual clock it moves only when the clock does and delivers every
// period: AdvanceVirtualTime steps the clock to each due time in turn and
// dispatches each tick after what was pending before it, without sleeping.
#pragma once

#include <cstdint>

#include "host/display/display_types.h"

namespace host {

// Replaces a timer of the same window and id; the first tick comes one period
// from now. Periods below 1 ms count as 1 ms. False for an unknown window.
bool StartTimer(WindowHandle window, WParam id, int32_t period_ms);
bool StopTimer(WindowHandle window, WParam id);

// GUI thread, virtual clock only: moves the clock on by `millis`, dispatching
// the pending messages and every WM_TIMER that falls due on the way (stopping
// at a quit). The number of WM_TIMER messages dispatched, or -1 when called on
// another thread, on the real clock or with a negative time.
int32_t AdvanceVirtualTime(int64_t millis);

}  // namespace host
