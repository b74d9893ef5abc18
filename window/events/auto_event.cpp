// Events the window manager takes itself before they reach a process.
#include "window/events/auto_event.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/processes/process_list.h"
#include "window/windows/call_forwarding.h"
#include "window/events/event_api.h"
#include "window/state/good_dump.h"
#include "window/events/listeners.h"
#include "window/windows/redraw.h"
#include "window/windows/window_numbers.h"

namespace mox {
namespace {
// Gives events a chance to be handled before a process sees them. AutoEvent tries the state dump,
// then the listeners, then the window's redraw or call-back object, and stops at the first that
// handles the event; FakeAutoEvt feeds it a made-up one. Beside this, a mutex-guarded list records
// which windows wait for a redraw, and a 'DraW' event takes its window off.
constexpr int32_t kThisModule = kModWindows;

// The ids of the windows whose redraw is pending (asked from any thread).
std::mutex pending_mu;
// Holds each id once, because MarkRedrawPending looks before it adds.
std::vector<int32_t> pending_ids;

int32_t OfferToListeners(Event* event) {
  for (EventBroadcast* l = ListenerHead(); l != nullptr; l = l->next) {
    // Each listener gets a reference of its own, so the caller's borrowed event stays valid for
    // the next one.
    if (l->HandleEvent(Ref<Event>::Retain(event)) != 0) return 1;
  }
  return 0;
}

}  // namespace

void MarkRedrawPending(int32_t window_id) {
  std::lock_guard<std::mutex> lock(pending_mu);
  if (std::find(pending_ids.begin(), pending_ids.end(), window_id) == pending_ids.end()) {
    pending_ids.push_back(window_id);
  }
}

void ClearRedrawPending(int32_t window_id) {
  std::lock_guard<std::mutex> lock(pending_mu);
  std::erase(pending_ids, window_id);
}

bool RedrawPending(int32_t window_id) {
  std::lock_guard<std::mutex> lock(pending_mu);
  return std::find(pending_ids.begin(), pending_ids.end(), window_id) != pending_ids.end();
}

uint32_t PendingRedrawMask() {
  std::lock_guard<std::mutex> lock(pending_mu);
  uint32_t mask = 0;
  for (int32_t id : pending_ids) mask |= static_cast<uint32_t>(WinNumBit(id));
  return mask;
}

int32_t AutoEvent(Event* event) {
  Checkpoints cp("AutoEvent", MOX_HERE);
  if (IsNullRef(event)) return 0;
  WindInfo* window = EvtWindow(event);
  int32_t handled = 0;
  // Cleared before the redraw starts, so a request made while the window is being drawn stays
  // pending.
  if (event->what == FourCC("DraW")) ClearRedrawPending(event->data2);
  if (event->what == FourCC("GSD!")) {
    GoodDump();
    handled = 1;
  }
  cp.At(MOX_HERE);
  if (handled == 0 && ListenersPresent()) handled = OfferToListeners(event);
  if (handled == 0 && window != nullptr) {
    cp.At(MOX_HERE);
    // On any other process a 'DraW' goes to the call-back object like the rest.
    if (event->what == FourCC("DraW") && CurrentProcess() == MainProcess()) {
      DrawMyWindow(-3, nullptr, window);
      handled = 1;
    } else {
      // Starts at 0, so a call that writes no answer counts as not handled. Only bit 0 matters: 3
      // is handled, 2 is not.
      int32_t answer = 0;
      WgtCallFwd(8, window, event, 0, &answer);
      handled = answer & 1;
    }
  }
  return handled;
}

void FakeAutoEvt(int32_t what, int32_t value, int32_t data1, int32_t data2) {
  if (DebugLogOpen()) {
    LogLine("+ FakeAutEv ").Int(what).Text(" ").Int(value).Text(" ").Int(data1).Text(" ").Int(data2).Write();
  }
  Event e;
  InitObjHeader(&e, -kEventWords, kEventCode);  // a stack record: permanent
  e.what = what;
  e.value = value;
  e.data1 = data1;
  e.data2 = data2;
  // The event lives on this stack frame and the result is dropped, so the caller cannot tell
  // whether it was handled.
  AutoEvent(&e);
}

}  // namespace mox
