// Window classes, creating and destroying windows, the default procedure,
// showing, moving and the rectangle queries.
#include "host/display/display_windows.h"

#include <algorithm>

#include "host/display/display.h"
#include "host/display/display_state.h"
#include "host/display/messages.h"
#include "host/display/paint.h"

namespace host {
namespace {

using detail::State;
using detail::TheState;
using detail::WindowRec;

// Creates, shows, moves and destroys windows by changing the shared table under its lock, then
// sends the resulting messages once the lock is dropped. A window procedure may itself create,
// move or destroy windows, so code that continues after a message works from the handle and looks
// the record up again. Classes supply each new window's procedure and background. The rectangle
// queries work out their answers from the stored frame on each call, so there is no second copy to
// keep in step.
constexpr int32_t kCascadeStart = 40;
constexpr int32_t kCascadeStep = 24;
constexpr int32_t kCascadeSteps = 8;

// The window, its owned windows and its children, depth first, parents first.
void CollectTree(State& s, WindowHandle h, std::vector<WindowHandle>* out) {
  // If window 1 owns window 2, and window 3 is a child of 2, the result is 1, 2, 3. Siblings come
  // in handle order, because the table is a sorted map.
  out->push_back(h);
  for (auto& [handle, w] : s.windows) {
    if (handle != h && (w.parent == h || w.owner == h)) CollectTree(s, handle, out);
  }
}

// The front visible top-level window other than `except`, or 0.
WindowHandle FrontVisible(State& s, WindowHandle except) {
  for (WindowHandle h : s.z_order) {
    WindowRec* w = detail::FindWindowRec(s, h);
    // Handles start at 1, so passing 0 as `except` leaves no window out.
    if (h != except && w && w->visible) return h;
  }
  return 0;
}

// Whether `h` is `window` or one of its child windows.
bool WithinWindow(State& s, WindowHandle h, WindowHandle window) {
  // Climbs through parents and stops at the first top-level window. Owner links are not followed,
  // so a focused dialog does not count as being within its owner.
  for (WindowRec* w = detail::FindWindowRec(s, h); w; w = w->is_child() ? detail::FindWindowRec(s, w->parent) : nullptr) {
    if (w->handle == window) return true;
  }
  return false;
}

// Whether a window outside the destroyed tree still shows the menu bar.
bool MenuShownElsewhere(State& s, MenuHandle menu, const std::vector<WindowHandle>& tree) {
  for (auto& [handle, w] : s.windows) {
    // Windows in the tree still hold the bar until their own turn to be erased, so counting them
    // would keep the menu alive after its last real user.
    if (w.menu == menu && std::find(tree.begin(), tree.end(), handle) == tree.end()) return true;
  }
  return false;
}

}  // namespace

bool RegisterWindowClass(const WindowClass& window_class) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  std::string key = detail::LowerCase(window_class.name);
  if (!s.running || key.empty() || !window_class.proc || s.classes.count(key)) return false;
  // The key is lower case for lookups, while the record keeps the spelling it was given. The
  // procedure is copied once into a shared object that every window of the class refers to.
  s.classes[key] = detail::ClassRec{window_class.name,
                                    std::make_shared<const WindowProc>(window_class.proc),
                                    window_class.background};
  return true;
}

WindowHandle CreateWindow(const WindowParams& params) {
  State& s = TheState();
  WindowHandle h;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    if (!s.running) return 0;
    auto cls = s.classes.find(detail::LowerCase(params.class_name));
    if (cls == s.classes.end()) return 0;
    WindowRec w;
    // Visibility and enabling live in their own fields, so these two bits are dropped from the
    // stored style. The window stays hidden until ShowWindow runs at the end of creation.
    w.style = params.style & ~(kStyleVisible | kStyleDisabled);
    w.enabled = (params.style & kStyleDisabled) == 0;
    if (w.is_child()) {
      if (!detail::FindWindowRec(s, params.parent)) return 0;
      w.parent = params.parent;
      w.control_id = params.control_id;
    } else if (params.parent) {
      // Only a top-level window can own another, so a child given here stands for the top-level
      // window found by climbing its parents.
      WindowRec* owner = detail::FindWindowRec(s, params.parent);
      while (owner && owner->is_child()) owner = detail::FindWindowRec(s, owner->parent);
      if (!owner) return 0;
      w.owner = owner->handle;
    }
    // A child's menu value is ignored. For a top-level window, an unknown menu or one that is not
    // a bar refuses the creation before anything is added to the table.
    if (params.menu && !w.is_child()) {
      detail::MenuRec* bar = detail::FindMenuRec(s, params.menu);
      if (!bar || !bar->bar) return 0;
      w.menu = params.menu;
    }
    int32_t x = params.x, y = params.y, width = params.width, height = params.height;
    // A default x decides both coordinates, and the y that was passed is then ignored.
    if (x == kUseDefault) {
      x = y = 0;
      if (!w.is_child()) {
        // The first window lands at 40,40, the second at 64,64 and the eighth at 208,208; the
        // ninth starts again at 40,40.
        x = y = kCascadeStart + kCascadeStep * (s.default_placements++ % kCascadeSteps);
      }
    }
    // A default width replaces the height as well, whatever was passed for it.
    if (width == kUseDefault) {
      width = w.is_child() ? 0 : detail::kDefaultWidth;
      height = w.is_child() ? 0 : detail::kDefaultHeight;
    }
    w.rect = Rect{x, y, x + width, y + height};
    // The bars have to be set before ClientSizeOf is called below, since a shown bar takes its
    // width out of the client area.
    for (int32_t bar = 0; bar < 2; ++bar) {
      if (params.style & (bar == kVerticalBar ? kStyleVScroll : kStyleHScroll)) {
        w.bars[bar] = detail::ScrollBarState{0, 100, 0, true};
      }
    }
    w.handle = h = s.next_window++;
    w.class_name = cls->second.name;
    w.proc = cls->second.proc;
    w.background = cls->second.background;
    w.text = params.text;
    w.control = detail::ControlStateFor(cls->first, params.style);
    Size size = detail::ClientSizeOf(w);
    w.update = Rect{0, 0, size.width, size.height};
    w.erase = true;
    detail::ResizeSurface(w);
    s.windows[h] = std::move(w);
    // A new top-level window goes to the front while still hidden; FrontVisible passes over it
    // until it is shown.
    if (!s.windows[h].is_child()) s.z_order.insert(s.z_order.begin(), h);
  }
  // The parameters are passed by address and belong to the caller, so a handler may use them only
  // during this message. On refusal, DestroyWindow also clears away children the handler has
  // already made.
  if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LParam>(&params)) == -1) {
    DestroyWindow(h);
    return 0;
  }
  Rect client = ClientRect(h);
  SendMessage(h, WM_SIZE, kSizeRestored, PackPoint(client.right, client.bottom));
  {
    std::unique_lock<std::mutex> lock(s.mu);
    WindowRec* w = detail::FindWindowRec(s, h);
    // The handlers of WM_CREATE and WM_SIZE may have destroyed the window.
    if (!w) return 0;
    Point origin = detail::GeometryOf(s, *w).origin;
    // The procedure may call functions that take this non-recursive mutex, so it has to be
    // released before sending.
    lock.unlock();
    SendMessage(h, WM_MOVE, 0, PackPoint(origin.x, origin.y));
  }
  if (params.style & kStyleVisible) ShowWindow(h, ShowMode::kShow);
  // Showing can run handlers too, so the handle is checked once more before it is returned.
  return IsWindow(h) ? h : 0;
}

bool DestroyWindow(WindowHandle window) {
  State& s = TheState();
  std::vector<WindowHandle> tree;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    if (!s.running || !detail::FindWindowRec(s, window)) return false;
    CollectTree(s, window, &tree);
  }
  // The whole tree hears WM_DESTROY before any record is erased here, so a handler can still query
  // its parent, children and text.
  for (WindowHandle h : tree) SendMessage(h, WM_DESTROY, 0, 0);
  bool reactivate = false;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    for (WindowHandle h : tree) {
      WindowRec* w = detail::FindWindowRec(s, h);
      // A handler may already have destroyed this window in a nested call.
      if (!w) continue;
      if (w->is_child() && w->visible) {
        // Parents are erased before their children, so a child whose parent went in this loop
        // finds none and asks for no repaint. Only a parent that stays has the uncovered area
        // redrawn.
        if (WindowRec* parent = detail::FindWindowRec(s, w->parent)) {
          detail::AddUpdate(s, *parent, w->rect, true);
        }
      }
      std::erase_if(s.timers, [h](const auto& entry) { return entry.first.first == h; });
      s.drop_targets.erase(h);
      if (w->menu && !MenuShownElsewhere(s, w->menu, tree)) detail::DestroyMenuLocked(s, w->menu);
      std::erase(s.z_order, h);
      if (s.active == h) {
        // The successor is chosen only after the loop, when no window of the tree is left in the
        // table to be picked.
        s.active = 0;
        reactivate = true;
      }
      if (s.focus == h) s.focus = 0;
      if (s.capture == h) s.capture = 0;
      s.windows.erase(h);
    }
  }
  if (reactivate) {
    WindowHandle next;
    {
      std::lock_guard<std::mutex> lock(s.mu);
      next = FrontVisible(s, 0);
    }
    if (next) detail::Activate(next, kActivateActive);
  }
  return true;
}

bool IsWindow(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.running && detail::FindWindowRec(s, window) != nullptr;
}

MsgResult DefaultWindowProc(WindowHandle window, uint32_t message, WParam p1, LParam p2) {
  switch (message) {
    case WM_PAINT: {
      PaintRecord paint = BeginPaint(window);
      EndPaint(window, paint);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_NCLBUTTONDOWN:
      if (static_cast<int32_t>(p1) == kHitClose) {
        State& s = TheState();
        {
          // The close box tracks the button itself: its release is taken here.
          std::lock_guard<std::mutex> lock(s.mu);
          auto it = std::find_if(s.posted.begin(), s.posted.end(), [&](const Message& m) {
            return m.window == window && m.message == WM_NCLBUTTONUP;
          });
          if (it != s.posted.end()) s.posted.erase(it);
        }
        // Sent rather than destroying directly, so that the window's own procedure can answer
        // WM_CLOSE, for example by refusing. The lock is already released here.
        SendMessage(window, WM_CLOSE, 0, 0);
      }
      return 0;
    case WM_SETCURSOR:
      // The low 16 bits of p2 carry the hit code.
      if ((p2 & 0xFFFF) == kHitClient) {
        SetPointerShape(PointerShape::kArrow);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

bool ShowWindow(WindowHandle window, ShowMode mode) {
  State& s = TheState();
  bool was;
  WindowHandle activate = 0;
  bool reactivate = false;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    WindowRec* w = detail::FindWindowRec(s, window);
    if (!w) return false;
    was = w->visible;
    if (mode == ShowMode::kHide) {
      // Hiding a hidden window changes nothing, so focus, capture and activation are left alone.
      if (!was) return false;
      w->visible = false;
      if (w->is_child()) {
        if (WindowRec* parent = detail::FindWindowRec(s, w->parent)) {
          // A child's frame is already in its parent's client coordinates, so it serves as the
          // update rectangle unconverted.
          detail::AddUpdate(s, *parent, w->rect, true);
        }
      } else if (s.active == window) {
        reactivate = true;
      }
      // Focus or capture may sit on a child of the hidden window, so the check covers everything
      // inside it.
      if (WithinWindow(s, s.focus, window)) s.focus = 0;
      if (WithinWindow(s, s.capture, window)) s.capture = 0;
    } else {
      if (!was) {
        w->visible = true;
        Size size = detail::ClientSizeOf(*w);
        detail::AddUpdate(s, *w, Rect{0, 0, size.width, size.height}, true);
      }
      // This also applies to a window that was already visible: it is raised and activated again,
      // but not invalidated.
      if (!w->is_child() && mode == ShowMode::kShow) {
        detail::RaiseInZOrder(s, window);
        activate = window;
      }
    }
    if (reactivate) activate = FrontVisible(s, window);
  }
  // With no other visible window to take over, activation is cleared instead of passed on.
  if (reactivate && !activate) detail::Activate(0, kActivateInactive);
  if (activate) detail::Activate(activate, kActivateActive);
  return was;
}

bool IsWindowVisible(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  // Asks ShownOnScreen rather than reading the window's own flag, which ShowWindow sets for that
  // one window.
  return w && detail::ShownOnScreen(s, *w);
}

bool MoveWindow(WindowHandle window, const Rect& frame, bool repaint) {
  State& s = TheState();
  std::vector<detail::Outgoing> out;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    WindowRec* w = detail::FindWindowRec(s, window);
    if (!w) return false;
    // Must be measured before the frame changes, because FinishGeometry finds the moves and size
    // changes by comparing against it.
    detail::Geometry before = detail::GeometryOf(s, *w);
    Rect old = w->rect;
    w->rect = frame;
    if (w->is_child() && w->visible && old != frame) {
      if (WindowRec* parent = detail::FindWindowRec(s, w->parent)) {
        // The parent has to redraw both the place the child left and the place it now covers.
        // Moving from {0,0,50,20} to {100,0,150,20} invalidates both rectangles.
        detail::AddUpdate(s, *parent, old, true);
        detail::AddUpdate(s, *parent, frame, true);
      }
    }
    detail::FinishGeometry(s, *w, before, &out);
    if (repaint) {
      Size size = detail::ClientSizeOf(*w);
      detail::AddUpdate(s, *w, Rect{0, 0, size.width, size.height}, true);
    }
  }
  // The messages were only collected under the lock; handlers run now and may move the window
  // again.
  detail::SendAll(out);
  return true;
}

Rect WindowRect(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  return w ? detail::FrameOnScreen(s, *w) : Rect{0, 0, 0, 0};
}

Rect ClientRect(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  if (!w) return Rect{0, 0, 0, 0};
  Size size = detail::ClientSizeOf(*w);
  return Rect{0, 0, size.width, size.height};
}

Point ClientToScreen(WindowHandle window, Point client) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  // An unknown window gives the point back unchanged, which a caller cannot tell from an origin at
  // 0,0.
  if (!w) return client;
  Point origin = detail::ClientOriginOnScreen(s, *w);
  return Point{client.x + origin.x, client.y + origin.y};
}

Point ScreenToClient(WindowHandle window, Point screen) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  if (!w) return screen;
  Point origin = detail::ClientOriginOnScreen(s, *w);
  // The inverse of ClientToScreen: with the client origin at 100,60, screen point 105,67 becomes
  // 5,7.
  return Point{screen.x - origin.x, screen.y - origin.y};
}

Rect FrameRectForClient(const Rect& client, uint32_t style, bool menu) {
  detail::Insets in = detail::FrameInsets(style, menu, false, false);
  // With insets of 4 at the left, right and bottom and 24 at the top, client {0,0,100,50} gives
  // {-4,-24,104,54}, a frame of 108 by 78. Negative edges are normal for a client rectangle at
  // 0,0.
  return Rect{client.left - in.left, client.top - in.top, client.right + in.right,
              client.bottom + in.bottom};
}

int32_t HitTestWindow(WindowHandle window, Point screen) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  return w ? detail::HitTest(s, *w, screen) : kHitNowhere;
}

WindowHandle WindowAtScreenPoint(Point screen) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return detail::WindowAtLocked(s, screen);
}

Size ScreenSize() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.screen;
}

}  // namespace host
