// The two standard scroll bars of a window: range, position and visibility.
#include <algorithm>

#include "host/display/display_state.h"
#include "host/display/display_windows.h"

namespace host {
namespace {

using detail::State;
using detail::TheState;
using detail::WindowRec;

// Keeps range, position and visibility for the two bars in each window's record, indexed by the
// bar number, which is checked before it is used. Changes that can show or hide a bar go through
// ChangeBar, which compares the geometry before and after and sends the resulting messages once
// the lock is released.
bool ValidBar(int32_t bar) { return bar == kHorizontalBar || bar == kVerticalBar; }

// The limits may be given in either order, while std::clamp needs the lower one first.
int32_t Clamp(const detail::ScrollBarState& b, int32_t pos) {
  return std::clamp(pos, std::min(b.min, b.max), std::max(b.min, b.max));
}

// Changes a bar under the lock and sends what the client change calls for.
template <typename F>
bool ChangeBar(WindowHandle window, int32_t bar, F change) {
  if (!ValidBar(bar)) return false;
  State& s = TheState();
  std::vector<detail::Outgoing> out;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    WindowRec* w = detail::FindWindowRec(s, window);
    if (!w) return false;
    detail::Geometry before = detail::GeometryOf(s, *w);
    change(w->bars[bar]);
    detail::FinishGeometry(s, *w, before, &out);
  }
  // Window procedures may call scroll functions in reply, which would block on the mutex if it
  // were still held.
  detail::SendAll(out);
  return true;
}

}  // namespace

bool SetScrollRange(WindowHandle window, int32_t bar, int32_t min, int32_t max) {
  return ChangeBar(window, bar, [&](detail::ScrollBarState& b) {
    b.min = min;
    b.max = max;
    // Equal limits hide the bar and differing ones show it, replacing what ShowScrollBar set
    // earlier.
    b.shown = min != max;
    // Runs after the new limits are stored: position 80 becomes 50 under a range of 0 to 50.
    b.pos = Clamp(b, b.pos);
  });
}

bool GetScrollRange(WindowHandle window, int32_t bar, int32_t* min, int32_t* max) {
  if (!ValidBar(bar)) return false;
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  if (!w) return false;
  *min = w->bars[bar].min;
  *max = w->bars[bar].max;
  return true;
}

int32_t SetScrollPosition(WindowHandle window, int32_t bar, int32_t pos) {
  if (!ValidBar(bar)) return 0;
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  if (!w) return 0;
  int32_t previous = w->bars[bar].pos;
  // Moving the thumb leaves the client area alone, so this skips ChangeBar and sends nothing.
  w->bars[bar].pos = Clamp(w->bars[bar], pos);
  return previous;
}

int32_t ScrollPosition(WindowHandle window, int32_t bar) {
  if (!ValidBar(bar)) return 0;
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  return w ? w->bars[bar].pos : 0;
}

bool ShowScrollBar(WindowHandle window, int32_t bar, bool show) {
  // Range and position are kept while the bar is hidden.
  return ChangeBar(window, bar, [&](detail::ScrollBarState& b) { b.shown = show; });
}

bool ScrollBarShown(WindowHandle window, int32_t bar) {
  if (!ValidBar(bar)) return false;
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  return w && w->bars[bar].shown;
}

}  // namespace host
