// Timers: a WM_TIMER for a window every period, after every other kind of message.
#include "host/display/display_timer.h"

#include <algorithm>

#include "host/system/clock.h"
#include "host/display/display.h"
#include "host/display/display_state.h"
#include "host/display/messages.h"

namespace host {

namespace detail {

// Keeps periodic timers in the display's shared table and turns due ones into WM_TIMER messages.
// StartTimer and StopTimer edit the table under the lock, while the two locked helpers rely on a
// caller that already holds it. AdvanceVirtualTime alternates between pumping pending messages,
// stepping the clock to the next due time and dispatching a single tick.
int64_t NextTimerDueLocked(State& s) {
  int64_t first = INT64_MAX;
  for (auto& entry : s.timers) first = std::min(first, entry.second.due);
  return first;
}

bool TakeDueTimerLocked(State& s, Message* out) {
  int64_t now = MonotonicMillis();
  auto best = s.timers.end();
  for (auto it = s.timers.begin(); it != s.timers.end(); ++it) {
    // The strict comparison leaves equal due times to the lower window handle, then the lower id,
    // which is the map's order.
    if (it->second.due <= now && (best == s.timers.end() || it->second.due < best->second.due)) best = it;
  }
  if (best == s.timers.end()) return false;
  *out = Message{best->first.first, WM_TIMER, best->first.second, 0, now, s.pointer};
  TimerRec& t = best->second;
  t.due += t.period;
  // With period 100, due 100 and now 350, the real clock gives 200, still past, so the next tick
  // moves to 450. The virtual clock keeps 200, and the ticks for 200 and 300 still follow.
  if (!VirtualClockActive() && t.due <= now) t.due = now + t.period;
  return true;
}

}  // namespace detail

bool StartTimer(WindowHandle window, WParam id, int32_t period_ms) {
  detail::State& s = detail::TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  if (!detail::FindWindowRec(s, window)) return false;
  int64_t period = std::max(period_ms, 1);
  s.timers[{window, id}] = detail::TimerRec{period, MonotonicMillis() + period};
  s.wake.notify_all();
  return true;
}

bool StopTimer(WindowHandle window, WParam id) {
  detail::State& s = detail::TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.timers.erase({window, id}) > 0;
}

int32_t AdvanceVirtualTime(int64_t millis) {
  if (!IsDisplayThread() || !VirtualClockActive() || millis < 0) return -1;
  detail::State& s = detail::TheState();
  const int64_t target = MonotonicMillis() + millis;
  int32_t ticks = 0;
  for (;;) {
    PumpPendingMessages();
    Message tick;
    {
      std::lock_guard<std::mutex> lock(s.mu);
      if (!s.running || s.quit) break;
      int64_t due = detail::NextTimerDueLocked(s);
      // An empty table gives INT64_MAX, which ends the loop here too.
      if (due > target) break;
      int64_t now = MonotonicMillis();
      if (due > now) AdvanceVirtualClock(due - now);
      if (!detail::TakeDueTimerLocked(s, &tick)) break;
    }
    DispatchMessage(tick);
    ++ticks;
  }
  // Handlers may have moved the clock meanwhile, so the remainder is measured afresh.
  int64_t now = MonotonicMillis();
  if (target > now) AdvanceVirtualClock(target - now);
  PumpPendingMessages();
  return ticks;
}

}  // namespace host
