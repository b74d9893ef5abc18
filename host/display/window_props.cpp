// Per-window words and the display-wide window states: z-order, activation,
// focus, capture, enabling, texts and the pointer.
#include <algorithm>

#include "host/display/display_state.h"
#include "host/display/display_windows.h"

namespace host {
namespace {

using detail::State;
using detail::TheState;
using detail::WindowRec;

// Runs `read` on the window under the lock; `fallback` for an unknown window.
template <typename T, typename F>
T ReadWindow(WindowHandle window, T fallback, F read) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  // The callback runs with s.mu held, and std::mutex cannot be locked twice by one thread, so it
  // must not call another function here that takes the lock. It may change the record as well as
  // read it. The fallback also fixes the return type T, which is why callers spell out 0u or
  // intptr_t{0}.
  return w ? read(s, *w) : fallback;
}

}  // namespace

bool RaiseWindow(WindowHandle window) {
  return ReadWindow(window, false, [&](State& s, WindowRec& w) {
    // Child windows are refused, so false means either a child or an unknown handle.
    if (w.is_child()) return false;
    detail::RaiseInZOrder(s, window);
    return true;
  });
}

std::vector<WindowHandle> ZOrder() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  // The list is copied while the lock is held, so the caller can walk it while windows come and
  // go.
  return s.z_order;
}

bool ActivateWindow(WindowHandle window, uint32_t how) {
  // The lock is held only for this check and is released before detail::Activate is called. A
  // child, a hidden window or an unknown handle gives false and activates nothing.
  bool ok = ReadWindow(window, false, [](State&, WindowRec& w) { return !w.is_child() && w.visible; });
  if (ok) detail::Activate(window, how);
  return ok;
}

WindowHandle ActiveWindow() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.active;
}

WindowHandle SetFocus(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowHandle previous = s.focus;
  // Zero clears the focus, while an unknown handle leaves it where it was. The previous focus
  // comes back in both cases, so the result does not tell whether the change was made.
  if (!window || detail::FindWindowRec(s, window)) s.focus = window;
  return previous;
}

WindowHandle FocusWindow() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.focus;
}

WindowHandle SetMouseCapture(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowHandle previous = s.capture;
  // There is no separate case for zero as in SetFocus; ReleaseMouseCapture is the call that clears
  // the capture. A handle that is not found leaves the present capture alone.
  if (detail::FindWindowRec(s, window)) s.capture = window;
  return previous;
}

void ReleaseMouseCapture() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  s.capture = 0;
}

WindowHandle MouseCapture() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.capture;
}

bool SetWindowEnabled(WindowHandle window, bool enabled) {
  return ReadWindow(window, false, [&](State&, WindowRec& w) {
    // The result is the former state, not success: false means the window was disabled already or
    // is unknown.
    bool was = w.enabled;
    w.enabled = enabled;
    return was;
  });
}

bool IsWindowEnabled(WindowHandle window) {
  return ReadWindow(window, false, [](State&, WindowRec& w) { return w.enabled; });
}

bool SetWindowText(WindowHandle window, const std::string& text) {
  return ReadWindow(window, false, [&](State& s, WindowRec& w) {
    w.text = text;
    // Only a control is marked for update here, over its whole client area: a client size of 80 by
    // 20 gives the rectangle 0, 0, 80, 20. Other windows just keep the new text.
    if (w.control) {
      Size size = detail::ClientSizeOf(w);
      detail::AddUpdate(s, w, Rect{0, 0, size.width, size.height}, true);
    }
    return true;
  });
}

std::string WindowText(WindowHandle window) {
  return ReadWindow(window, std::string(), [](State&, WindowRec& w) { return w.text; });
}

std::string WindowClassName(WindowHandle window) {
  return ReadWindow(window, std::string(), [](State&, WindowRec& w) { return w.class_name; });
}

uint32_t WindowStyle(WindowHandle window) {
  return ReadWindow(window, 0u, [](State&, WindowRec& w) {
    // Visibility and enabling live in their own flags, so their style bits are worked out at each
    // call. The disabled bit is the inverse of the enabled flag.
    return w.style | (w.visible ? kStyleVisible : 0u) | (w.enabled ? 0u : kStyleDisabled);
  });
}

intptr_t SetWindowUserData(WindowHandle window, intptr_t value) {
  return ReadWindow(window, intptr_t{0}, [&](State&, WindowRec& w) {
    // Zero comes back for an unknown window and also when the stored value was zero.
    intptr_t previous = w.user_data;
    w.user_data = value;
    return previous;
  });
}

intptr_t WindowUserData(WindowHandle window) {
  return ReadWindow(window, intptr_t{0}, [](State&, WindowRec& w) { return w.user_data; });
}

WindowHandle ParentOf(WindowHandle window) {
  return ReadWindow(window, WindowHandle{0}, [](State&, WindowRec& w) { return w.parent; });
}

WindowHandle OwnerOf(WindowHandle window) {
  return ReadWindow(window, WindowHandle{0}, [](State&, WindowRec& w) { return w.owner; });
}

int32_t ControlIdOf(WindowHandle window) {
  return ReadWindow(window, int32_t{0}, [](State&, WindowRec& w) { return w.control_id; });
}

std::vector<WindowHandle> ChildWindows(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  std::vector<WindowHandle> children;
  for (auto& [handle, w] : s.windows) {
    // Only direct children match, not their own children. They come in the order of s.windows, not
    // in z-order.
    if (w.is_child() && w.parent == window) children.push_back(handle);
  }
  return children;
}

WindowHandle ChildWithId(WindowHandle parent, int32_t control_id) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  for (auto& [handle, w] : s.windows) {
    // If several children share the id, the first one met in s.windows wins.
    if (w.is_child() && w.parent == parent && w.control_id == control_id) return handle;
  }
  return 0;
}

PointerShape SetPointerShape(PointerShape shape) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  // The former shape is returned so that a caller can put it back later.
  PointerShape previous = s.pointer_shape;
  s.pointer_shape = shape;
  return previous;
}

PointerShape CurrentPointerShape() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.pointer_shape;
}

Point PointerPosition() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.pointer;
}

}  // namespace host
