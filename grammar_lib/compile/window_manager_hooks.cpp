// The window manager in the compile's hooks.
#include "grammar_lib/compile/window_manager_hooks.h"

#include "grammar_lib/compile/poll_hooks.h"
#include "grammar_lib/compile/status_hook.h"
#include "window/events/auto_event.h"
#include "window/windows/kind_checks.h"
#include "window/events/senders.h"
#include "window/widgets/status_window.h"
#include "window/windows/window_handlers.h"

namespace mox {
namespace {

// Without a status object the title is simply released and nothing is shown.
void Retitle(Ref<Str> title) {
  if (SysStatus* status = StatusInstance()) status->SetStatTitle(std::move(title));
}

bool Shown() { return StatShownQ() != 0; }

const ObjectHeader* Instance() { return StatusInstance(); }

// Narrows the object in two steps and gives null as soon as one fails, so a null status, or one
// that is not a StatusCallBack, has no window to move.
const ObjectHeader* WindowOf(const ObjectHeader* status) {
  // The kind test has to precede the cast: IsA takes a BaseObject, and only kinds from kKindBase
  // up are treated as one here.
  if (IsNullRef(status) || status->Kind() < kKindBase) return nullptr;
  auto* base = static_cast<BaseObject*>(const_cast<ObjectHeader*>(status));
  return IsA(base, &kStatusCallBackBlock) ? static_cast<StatusCallBack*>(base)->StatWindow() : nullptr;
}

void Move(const ObjectHeader* window, int32_t top_left) { MoveWind(AsWindow(window), top_left); }

void HandOver(Event* event) { AutoEvent(event); }

}  // namespace

// Fills every hook before each record is installed. Compile code then reaches the window manager
// through these function pointers alone.
void UseWindowManager() {
  StatusHooks status;
  status.status_msg = &StatusMsg;
  status.retitle = &Retitle;
  status.shown = &Shown;
  status.status_object = &Instance;
  status.window_of = &WindowOf;
  status.move_window = &Move;
  InstallStatusHooks(status);
  PollHooks poll;
  poll.system_state = &GetSysState;
  poll.busy_cursor = &BusyCursorReq;  // the GUI thread sets it
  poll.auto_event = &HandOver;
  InstallPollHooks(poll);
}

}  // namespace mox
