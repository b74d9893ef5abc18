// The clipboard text store, drop targets and injected drops.
#include "host/display/clipboard.h"
#include "host/display/drop_targets.h"
#include "host/display/display_state.h"
#include "host/display/input.h"

namespace host {

using detail::State;
using detail::TheState;

void SetClipboardText(const std::string& text) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  s.clipboard = text;
}

std::optional<std::string> ClipboardText() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  // The text is copied while the lock is held, so the caller's copy is not touched by later
  // changes.
  return s.clipboard;
}

void EmptyClipboard() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  s.clipboard.reset();
}

bool RegisterDropTarget(WindowHandle window, DropTarget target) {
  // All four callbacks must be set, because InjectDrop calls them without testing them.
  if (!target.enter || !target.over || !target.leave || !target.drop) return false;
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  // The window must exist, and a second target for it is refused: the old one has to be revoked
  // first.
  if (!detail::FindWindowRec(s, window) || s.drop_targets.count(window)) return false;
  s.drop_targets[window] = std::make_shared<const DropTarget>(std::move(target));
  return true;
}

bool RevokeDropTarget(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.drop_targets.erase(window) > 0;
}

bool HasDropTarget(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.drop_targets.count(window) > 0;
}

uint32_t InjectDrop(WindowHandle window, const DropData& data, Point screen, uint32_t key_state, uint32_t allowed) {
  State& s = TheState();
  std::shared_ptr<const DropTarget> target;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    auto it = s.drop_targets.find(window);
    if (it == s.drop_targets.end()) return kDropEffectNone;
    // Sharing the target keeps it alive if it is revoked during the drop. The callbacks run after
    // the lock is released, so they may call functions that take s.mu, which would otherwise
    // deadlock.
    target = it->second;
    s.pointer = screen;
  }
  target->enter(data, key_state, screen, allowed);
  // Effects outside allowed are masked off: an answer of 2 with allowed 1 leaves 0. The target
  // then gets leave in place of drop, so each enter is followed by one of the two.
  if ((target->over(key_state, screen, allowed) & allowed) == kDropEffectNone) {
    target->leave();  // the button goes up over a place that takes nothing
    return kDropEffectNone;
  }
  return target->drop(data, key_state, screen, allowed) & allowed;
}

}  // namespace host
