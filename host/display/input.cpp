// Key, character, mouse, frame, control and scroll input for tests.
#include "host/display/input.h"

#include "host/system/clock.h"
#include "host/display/controls.h"
#include "host/display/display.h"
#include "host/display/display_state.h"
#include "host/display/display_windows.h"
#include "host/display/keys.h"
#include "host/display/messages.h"

namespace host {
namespace {

using detail::State;
using detail::TheState;
using detail::WindowRec;

// A window that takes input, or null.
WindowRec* InputWindow(State& s, WindowHandle h) {
  WindowRec* w = detail::FindWindowRec(s, h);
  return w && w->enabled && detail::ShownOnScreen(s, *w) ? w : nullptr;
}

// Follows parent links up to the first window that is not a child. A null start, or a parent
// handle with no record, ends the climb with null.
WindowRec* TopLevelOf(State& s, WindowRec* w) {
  while (w && w->is_child()) w = detail::FindWindowRec(s, w->parent);
  return w;
}

// An explicit target is returned unchecked, and the result is 0 when neither a focus nor an active
// window is set. Callers pass it to InputWindow, which makes the decision.
WindowHandle KeyTarget(State& s, WindowHandle target) {
  if (target) return target;
  return s.focus ? s.focus : s.active;
}

// Changes the key table and queues the message under one lock; a refused key returns before the
// table is touched. The table here is s.keys, the state at injection, while KeyState reads
// s.sync_keys, which ApplyInputToKeyStates changes from messages.
bool QueueKey(uint32_t message, int32_t key, WindowHandle target) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowHandle to = KeyTarget(s, target);
  if (!InputWindow(s, to)) return false;
  uint8_t& state = s.keys[key & 0xFF];
  bool was_down = (state & 0x80) != 0;
  // The low bit is a repeat count of 1 and bit 30 tells that the key was down before, so was_down
  // is read ahead of the change. A held key gives 1 on its first press and 0x40000001 on the next.
  LParam p2 = 1 | (was_down ? (LParam{1} << 30) : 0);
  if (message == WM_KEYDOWN) {
    if ((key & 0xFF) == kKeyCapsLock && !was_down) state ^= 0x01;
    state |= 0x80;
  } else {
    // Clears the down bit but keeps the toggle bit. A release carries bits 30 and 31 whatever the
    // table held.
    state &= 0x7F;
    p2 = 1 | (LParam{1} << 30) | (LParam{1} << 31);
  }
  s.posted.push_back(Message{to, message, static_cast<WParam>(key & 0xFF), p2, MonotonicMillis(), s.pointer});
  s.wake.notify_all();
  return true;
}

// Relies on the spacing of the message numbers: up is down + 1, double click is down + 2, and the
// right and middle sets start 3 and 6 after the left one. A right double click in a client area is
// thus WM_LBUTTONDOWN + 3 + 2, WM_RBUTTONDBLCLK.
uint32_t MouseMessage(MouseAction action, MouseButton button, bool frame) {
  if (action == MouseAction::kMove) return frame ? WM_NCMOUSEMOVE : WM_MOUSEMOVE;
  uint32_t base = frame ? WM_NCLBUTTONDOWN : WM_LBUTTONDOWN;  // then up, double click
  if (button == MouseButton::kRight) base += 3;
  if (button == MouseButton::kMiddle) base += 6;
  if (action == MouseAction::kRelease) return base + 1;
  if (action == MouseAction::kDoubleClick) return base + 2;
  return base;
}

// Keeps the button's key state; returns the client messages' p1 bits.
WParam UpdateButtons(State& s, MouseAction action, MouseButton button) {
  int32_t key = button == MouseButton::kLeft    ? kKeyMouseLeft
                : button == MouseButton::kRight ? kKeyMouseRight
                : button == MouseButton::kMiddle ? kKeyMouseMiddle
                                                 : 0;
  if (key && action != MouseAction::kMove) {
    if (action == MouseAction::kRelease) {
      s.keys[key] &= 0x7F;
    } else {
      s.keys[key] |= 0x80;
    }
  }
  // Read after the change above, so a press counts its own button and a release does not: with
  // Shift held, a left press gives kMouseLeft | kMouseShift and its release kMouseShift.
  auto down = [&](int32_t k) { return (s.keys[k] & 0x80) != 0; };
  return (down(kKeyMouseLeft) ? kMouseLeft : 0) | (down(kKeyMouseRight) ? kMouseRight : 0) |
         (down(kKeyMouseMiddle) ? kMouseMiddle : 0) | (down(kKeyShift) ? kMouseShift : 0) |
         (down(kKeyControl) ? kMouseControl : 0);
}

// What one mouse action becomes, worked out under the lock.
struct MouseDelivery {
  WindowHandle target = 0;
  uint32_t message = 0;
  // Button and modifier bits for a client message, the hit code for a frame message; p2 is a
  // client point or a screen point to match.
  WParam p1 = 0;
  LParam p2 = 0;
  int32_t hit = kHitClient;
  WindowHandle activate = 0;
  bool set_cursor = false;
};

// Callers leave their lock scope first, because a window procedure run from here may itself lock
// the state's mutex, which is not recursive. Activation and WM_SETCURSOR come before the mouse
// message is posted.
void Deliver(const MouseDelivery& d) {
  if (d.activate) ActivateWindow(d.activate, kActivateClick);
  if (d.set_cursor) {
    SendMessage(d.target, WM_SETCURSOR, static_cast<WParam>(d.target),
                static_cast<LParam>(d.hit) | (static_cast<LParam>(d.message) << 16));
  }
  PostMessage(d.target, d.message, d.p1, d.p2);
}

// Fills in a client message to `w` at a screen point (lock held).
void ClientDelivery(State& s, MouseAction action, MouseButton button, WindowRec* w, Point screen,
                    MouseDelivery* d) {
  Point origin = detail::ClientOriginOnScreen(s, *w);
  d->target = w->handle;
  d->message = MouseMessage(action, button, false);
  d->p1 = UpdateButtons(s, action, button);
  // The point is relative to the receiving window: screen (130, 95) with a client origin of (100,
  // 80) gives (30, 15). Under capture the pointer may be left of or above that origin, giving
  // negative values.
  d->p2 = PackPoint(screen.x - origin.x, screen.y - origin.y);
  d->set_cursor = s.capture == 0;
}

// Marks the top-level ancestor for activation, so a press in a child activates the window around
// it. Moves, releases and presses inside the active window leave activate at 0.
void NoteActivation(State& s, MouseAction action, WindowRec* w, MouseDelivery* d) {
  WindowRec* top = TopLevelOf(s, w);
  bool press = action == MouseAction::kPress || action == MouseAction::kDoubleClick;
  if (press && top && top->handle != s.active) d->activate = top->handle;
}

}  // namespace

bool InjectKeyDown(int32_t key, WindowHandle target) { return QueueKey(WM_KEYDOWN, key, target); }
bool InjectKeyUp(int32_t key, WindowHandle target) { return QueueKey(WM_KEYUP, key, target); }

// Leaves the key table alone and does not look at Shift or Caps Lock: the character is queued as
// given, with a repeat count of 1.
bool InjectChar(int32_t ch, WindowHandle target) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowHandle to = KeyTarget(s, target);
  if (!InputWindow(s, to)) return false;
  s.posted.push_back(Message{to, WM_CHAR, static_cast<WParam>(ch), 1, MonotonicMillis(), s.pointer});
  s.wake.notify_all();
  return true;
}

// The named window must accept input even when another holds the capture and receives the message.
// The client point goes through screen coordinates for that reason: (5, 5) in a window at origin
// (100, 50) is (15, 15) for a capture window at (90, 40).
bool InjectMouse(MouseAction action, MouseButton button, WindowHandle window, Point client) {
  State& s = TheState();
  MouseDelivery d;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    WindowRec* w = InputWindow(s, window);
    if (!w) return false;
    Point origin = detail::ClientOriginOnScreen(s, *w);
    Point screen{client.x + origin.x, client.y + origin.y};
    s.pointer = screen;
    WindowRec* to = s.capture ? detail::FindWindowRec(s, s.capture) : w;
    if (!to) return false;
    ClientDelivery(s, action, button, to, screen, &d);
    NoteActivation(s, action, to, &d);
  }
  Deliver(d);
  return true;
}

bool InjectMouseAtScreen(MouseAction action, MouseButton button, Point screen) {
  State& s = TheState();
  MouseDelivery d;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    // The pointer moves even when the call then returns false, as over a disabled window.
    s.pointer = screen;
    if (s.capture) {
      WindowRec* to = detail::FindWindowRec(s, s.capture);
      if (!to) return false;
      ClientDelivery(s, action, button, to, screen, &d);
      NoteActivation(s, action, to, &d);
    } else {
      WindowRec* w = detail::FindWindowRec(s, detail::WindowAtLocked(s, screen));
      if (!w || !w->enabled) return false;
      int32_t hit = detail::HitTest(s, *w, screen);
      if (hit == kHitClient) {
        ClientDelivery(s, action, button, w, screen, &d);
      } else {
        // Called for its change to the key table; the returned bits are dropped because p1 of a
        // frame message holds the hit code.
        UpdateButtons(s, action, button);
        d.target = w->handle;
        d.message = MouseMessage(action, button, true);
        d.p1 = static_cast<WParam>(hit);
        d.p2 = PackPoint(screen.x, screen.y);
        d.hit = hit;
        d.set_cursor = true;
      }
      NoteActivation(s, action, w, &d);
    }
  }
  Deliver(d);
  return true;
}

// Works out a point that should lie on the wanted part, checks it by hit testing, then clicks
// there as a screen point. Child windows are refused.
bool InjectFrameClick(WindowHandle window, int32_t hit_code) {
  State& s = TheState();
  Point p;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    WindowRec* w = InputWindow(s, window);
    if (!w || w->is_child()) return false;
    Rect r = w->rect;
    detail::Insets plain = detail::FrameInsets(w->style, false, false, false);
    int32_t f = plain.left;
    Point origin = detail::ClientOriginOnScreen(s, *w);
    Size client = detail::ClientSizeOf(*w);
    int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    int32_t caption_y = r.top + f + detail::kCaptionHeight / 2;
    switch (hit_code) {
      case kHitCaption: p = {r.left + f + 2, caption_y}; break;
      case kHitClose: p = {r.right - f - detail::kCloseBoxWidth / 2, caption_y}; break;
      case kHitMenu: p = {r.left + f + 2, r.top + plain.top + detail::kMenuBarHeight / 2}; break;
      case kHitLeft: case kHitBorder: p = {r.left, cy}; break;
      // The right and bottom edges are excluded, so the last pixel is one less: a right edge of
      // 200 gives x = 199.
      case kHitRight: p = {r.right - 1, cy}; break;
      case kHitTop: p = {cx, r.top}; break;
      case kHitBottom: p = {cx, r.bottom - 1}; break;
      case kHitTopLeft: p = {r.left, r.top}; break;
      case kHitTopRight: p = {r.right - 1, r.top}; break;
      case kHitBottomLeft: p = {r.left, r.bottom - 1}; break;
      case kHitBottomRight: p = {r.right - 1, r.bottom - 1}; break;
      // The scroll bars lie just outside the client area, so the point is half a bar's width past
      // its edge.
      case kHitVScroll: p = {origin.x + client.width + detail::kScrollBarWidth / 2, origin.y + client.height / 2}; break;
      case kHitHScroll: p = {origin.x + client.width / 2, origin.y + client.height + detail::kScrollBarWidth / 2}; break;
      default: return false;
    }
    // Catches a part this window lacks and a point covered by another window; without it the click
    // would land on something else.
    if (detail::HitTest(s, *w, p) != hit_code || detail::WindowAtLocked(s, p) != window) return false;
  }
  // The lock is released by now, since each call takes it again. The release is skipped when the
  // press fails.
  return InjectMouseAtScreen(MouseAction::kPress, MouseButton::kLeft, p) &&
         InjectMouseAtScreen(MouseAction::kRelease, MouseButton::kLeft, p);
}

bool InjectControlClick(WindowHandle control) {
  Point centre;
  {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mu);
    WindowRec* c = InputWindow(s, control);
    if (!c || !c->control) return false;
    // Half the control's size, as a client point: a control of 81 by 25 is clicked at (40, 12).
    centre = Point{RectWidth(c->rect) / 2, RectHeight(c->rect) / 2};
  }
  return InjectMouse(MouseAction::kPress, MouseButton::kLeft, control, centre) &&
         InjectMouse(MouseAction::kRelease, MouseButton::kLeft, control, centre);
}

bool InjectComboChoice(WindowHandle control, int32_t index) {
  {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mu);
    if (!InputWindow(s, control)) return false;
  }
  // The lock covers just the input check and is gone before this call. A refused selection sends
  // the parent nothing.
  if (!SetComboSelection(control, index)) return false;
  // The control id sits in the low 16 bits and the notification code above it, while p2 names the
  // control.
  WParam p1 = static_cast<WParam>(ControlIdOf(control) & 0xFFFF) | (WParam{kComboSelectionChange} << 16);
  return PostMessage(ParentOf(control), WM_COMMAND, p1, static_cast<LParam>(control));
}

bool InjectScroll(WindowHandle window, int32_t bar, int32_t code, int32_t thumb) {
  {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mu);
    if (!InputWindow(s, window) || (bar != kHorizontalBar && bar != kVerticalBar)) return false;
  }
  // Code and thumb each keep 16 bits, so a thumb of 70000 arrives as 4464.
  WParam p1 = static_cast<WParam>(code & 0xFFFF) | (static_cast<WParam>(thumb & 0xFFFF) << 16);
  return PostMessage(window, bar == kVerticalBar ? WM_VSCROLL : WM_HSCROLL, p1, 0);
}

}  // namespace host
