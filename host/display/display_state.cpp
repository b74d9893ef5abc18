// The display's tables.
#include "host/display/display_state.h"

#include <algorithm>
#include <cctype>

#include "host/display/display.h"
#include "host/display/messages.h"

namespace host {

// A window without a brush counts as white, which is also what ResizeSurface then fills new
// surface area with.
Rgb BrushColour(Brush brush) {
  switch (brush) {
    case Brush::kLightGrey: return Rgb{192, 192, 192};
    case Brush::kDarkGrey: return Rgb{128, 128, 128};
    case Brush::kBlack: return Rgb{0, 0, 0};
    case Brush::kWhite:
    case Brush::kNone: break;
  }
  return Rgb{255, 255, 255};
}

namespace detail {

State& TheState() {
  static State state;
  return state;
}

// The pointer is good only while the lock is held; after that another thread or a window procedure
// may remove the record.
WindowRec* FindWindowRec(State& s, WindowHandle h) {
  auto it = s.windows.find(h);
  return it == s.windows.end() ? nullptr : &it->second;
}

MenuRec* FindMenuRec(State& s, MenuHandle m) {
  auto it = s.menus.find(m);
  return it == s.menus.end() ? nullptr : &it->second;
}

Insets FrameInsets(uint32_t style, bool menu, bool vbar, bool hbar) {
  bool child = (style & kStyleChild) != 0;
  bool popup = (style & kStylePopup) != 0;
  // An overlapped top-level window always has a caption.
  bool caption = (style & kStyleCaption) == kStyleCaption || (!child && !popup);
  int32_t frame = 0;
  // The widest claim wins: a sizing frame goes before a caption or dialog frame, and those before
  // a plain border.
  if (style & kStyleSizingFrame) {
    frame = kSizingFrameWidth;
  } else if (caption || (style & kStyleDialogFrame)) {
    frame = kDialogFrameWidth;
  } else if (style & kStyleBorder) {
    frame = kBorderWidth;
  }
  // A child window gets no menu bar height even when it has a menu.
  int32_t top = frame + (caption ? kCaptionHeight : 0) + (menu && !child ? kMenuBarHeight : 0);
  return Insets{frame, top, frame + (vbar ? kScrollBarWidth : 0), frame + (hbar ? kScrollBarWidth : 0)};
}

Insets FrameInsetsOf(const WindowRec& w) {
  if (w.control) return Insets{0, 0, 0, 0};  // a control is all client
  return FrameInsets(w.style, w.menu != 0, w.bars[kVerticalBar].shown, w.bars[kHorizontalBar].shown);
}

Size ClientSizeOf(const WindowRec& w) {
  Insets in = FrameInsetsOf(w);
  // A window smaller than its frame has an empty client area, not a negative one: 10 wide with
  // insets of 8 and 8 gives 0.
  return Size{std::max(0, RectWidth(w.rect) - in.left - in.right),
              std::max(0, RectHeight(w.rect) - in.top - in.bottom)};
}

// For a top-level window the result is in screen coordinates, since its own rectangle is.
Rect ClientRectInParent(const WindowRec& w) {
  Insets in = FrameInsetsOf(w);
  Size size = ClientSizeOf(w);
  int32_t left = w.rect.left + in.left;
  int32_t top = w.rect.top + in.top;
  return Rect{left, top, left + size.width, top + size.height};
}

Point ClientOriginOnScreen(State& s, const WindowRec& w) {
  Rect client = ClientRectInParent(w);
  Point origin{client.left, client.top};
  if (w.is_child()) {
    if (WindowRec* parent = FindWindowRec(s, w.parent)) {
      // The offsets add up through the parents: a parent client area at (100, 100) and a child's
      // at (10, 20) within it give (110, 120).
      Point p = ClientOriginOnScreen(s, *parent);
      origin.x += p.x;
      origin.y += p.y;
    }
  }
  return origin;
}

// Finds the top-level window whose surface w draws into, with the origin and visible part of w's
// client area in that surface's coordinates. When a parent is missing the result is null and the
// outputs mean nothing.
WindowRec* SurfaceOwner(State& s, WindowRec& w, Point* origin, Rect* visible) {
  Size size = ClientSizeOf(w);
  if (!w.is_child()) {
    *origin = Point{0, 0};
    if (visible) *visible = Rect{0, 0, size.width, size.height};
    return &w;
  }
  WindowRec* parent = FindWindowRec(s, w.parent);
  if (!parent) return nullptr;
  Point parent_origin;
  Rect parent_visible;
  // The parent's visible part is always asked for, so each level clips the next. In a 200 by 100
  // parent, a 100 by 50 child at (150, 80) is visible in (150, 80, 200, 100).
  WindowRec* top = SurfaceOwner(s, *parent, &parent_origin, &parent_visible);
  Rect client = ClientRectInParent(w);
  *origin = Point{parent_origin.x + client.left, parent_origin.y + client.top};
  if (visible) {
    *visible = IntersectRects(parent_visible, Rect{origin->x, origin->y, origin->x + size.width,
                                                   origin->y + size.height});
  }
  return top;
}

bool ShownOnScreen(State& s, const WindowRec& w) {
  if (!w.visible) return false;
  if (!w.is_child()) return true;
  WindowRec* parent = FindWindowRec(s, w.parent);
  // One hidden ancestor is enough to hide the window, whatever its own flag says.
  return parent && ShownOnScreen(s, *parent);
}

Rect FrameOnScreen(State& s, const WindowRec& w) {
  if (!w.is_child()) return w.rect;
  Point origin{0, 0};
  if (WindowRec* parent = FindWindowRec(s, w.parent)) origin = ClientOriginOnScreen(s, *parent);
  return OffsetRect(w.rect, origin.x, origin.y);
}

int32_t HitTest(State& s, const WindowRec& top, Point p) {
  Rect r = FrameOnScreen(s, top);
  if (!RectContains(r, p)) return kHitNowhere;
  Rect client = ClientRectInParent(top);
  Point origin = ClientOriginOnScreen(s, top);
  // The client rectangle is moved to screen coordinates, because the point and r are in those.
  client = OffsetRect(client, origin.x - client.left, origin.y - client.top);
  if (RectContains(client, p)) return kHitClient;
  // Menu and scroll bars are left out, so left is the bare frame width and top is the frame plus
  // any caption.
  Insets plain = FrameInsets(top.style, false, false, false);
  int32_t frame = plain.left;
  bool sizing = (top.style & kStyleSizingFrame) != 0;
  bool left = p.x < r.left + frame, right = p.x >= r.right - frame;
  bool upper = p.y < r.top + frame, lower = p.y >= r.bottom - frame;
  if (left || right || upper || lower) {
    if (!sizing) return kHitBorder;
    // Corners come before edges. With a 4 pixel frame and the window at (0, 0), the point (2, 2)
    // is the top left corner and (50, 2) the top edge.
    if (upper) return left ? kHitTopLeft : right ? kHitTopRight : kHitTop;
    if (lower) return left ? kHitBottomLeft : right ? kHitBottomRight : kHitBottom;
    return left ? kHitLeft : kHitRight;
  }
  int32_t caption_bottom = r.top + plain.top;
  // Without a caption, caption_bottom is the inner edge of the frame. Points above it were settled
  // by the frame test, so this line doesn't match.
  if (p.y < caption_bottom) return p.x >= r.right - frame - kCloseBoxWidth ? kHitClose : kHitCaption;
  if (top.menu && p.y < caption_bottom + kMenuBarHeight) return kHitMenu;
  // Where both bars meet in the corner, the vertical one wins because it is tested first.
  if (top.bars[kVerticalBar].shown && p.x >= client.right) return kHitVScroll;
  if (top.bars[kHorizontalBar].shown && p.y >= client.bottom) return kHitHScroll;
  return kHitBorder;
}

namespace {

WindowHandle DeepestAt(State& s, WindowRec& w, Point screen) {
  if (HitTest(s, w, screen) != kHitClient) return w.handle;
  // Children are tried from the highest handle down, so where siblings overlap the highest handle
  // gets the point.
  for (auto it = s.windows.rbegin(); it != s.windows.rend(); ++it) {
    WindowRec& child = it->second;
    if (child.parent != w.handle || !child.is_child() || !child.visible) continue;
    if (RectContains(FrameOnScreen(s, child), screen)) return DeepestAt(s, child, screen);
  }
  return w.handle;
}

}  // namespace

WindowHandle WindowAtLocked(State& s, Point screen) {
  // The front of z_order is the topmost window, as RaiseInZOrder keeps it, so the first match is
  // the one in front.
  for (WindowHandle h : s.z_order) {
    WindowRec* w = FindWindowRec(s, h);
    if (w && w->visible && RectContains(w->rect, screen)) return DeepestAt(s, *w, screen);
  }
  return 0;
}

void AddUpdate(State& s, WindowRec& w, const Rect& client_rect, bool erase) {
  Size size = ClientSizeOf(w);
  Rect part = IntersectRects(client_rect, Rect{0, 0, size.width, size.height});
  if (RectIsEmpty(part)) return;
  Rect in_parent = ClientRectInParent(w);
  if (w.control) {
    // The parent draws its controls, so the area is turned into parent coordinates and recorded
    // there.
    if (WindowRec* parent = FindWindowRec(s, w.parent)) {
      AddUpdate(s, *parent, OffsetRect(part, in_parent.left, in_parent.top), erase);
    }
    return;
  }
  // The update region is a single rectangle: adding (90, 90, 100, 100) to (0, 0, 10, 10) leaves
  // the whole of (0, 0, 100, 100) to be painted.
  w.update = UnionRects(w.update, part);
  // A request to erase sticks, even when later updates don't ask for it.
  w.erase = w.erase || erase;
  for (auto& [handle, child] : s.windows) {
    // Controls must be skipped, since they would pass the area straight back to this window
    // without end.
    if (child.parent != w.handle || !child.is_child() || child.control) continue;
    Rect c = ClientRectInParent(child);
    Rect overlap = IntersectRects(part, c);
    // The overlap is moved into the child's coordinates: the part (0, 0, 50, 50) over a child
    // client area starting at (40, 40) becomes (0, 0, 10, 10).
    if (!RectIsEmpty(overlap)) AddUpdate(s, child, OffsetRect(overlap, -c.left, -c.top), erase);
  }
  s.wake.notify_all();
}

void ResizeSurface(WindowRec& w) {
  // Children draw into the surface of their top-level window and have none to resize.
  if (w.is_child()) return;
  Size size = ClientSizeOf(w);
  if (size.width == w.surface_width && size.height == w.surface_height) return;
  std::vector<Rgb> fresh(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height),
                         BrushColour(w.background));
  int32_t keep_w = std::min(size.width, w.surface_width);
  int32_t keep_h = std::min(size.height, w.surface_height);
  for (int32_t y = 0; y < keep_h; ++y) {
    // The old and new rows differ in length, so they are copied one by one. Going from 100 by 50
    // to 80 by 60 keeps 80 pixels of each of the 50 rows, and the last 10 rows stay background.
    std::copy_n(w.surface.begin() + static_cast<std::ptrdiff_t>(y) * w.surface_width, keep_w,
                fresh.begin() + static_cast<std::ptrdiff_t>(y) * size.width);
  }
  w.surface = std::move(fresh);
  w.surface_width = size.width;
  w.surface_height = size.height;
}

void RaiseInZOrder(State& s, WindowHandle h) {
  auto it = std::find(s.z_order.begin(), s.z_order.end(), h);
  if (it == s.z_order.end()) return;
  s.z_order.erase(it);
  s.z_order.insert(s.z_order.begin(), h);
}

DrawContext ContextLocked(State& s, WindowRec& w, const Rect& client_clip) {
  DrawContext dc;
  Point origin;
  Rect visible;
  WindowRec* top = SurfaceOwner(s, w, &origin, &visible);
  if (!top) return dc;
  dc.window = w.handle;
  dc.surface = top->handle;
  dc.origin = origin;
  // The clip is kept in surface coordinates, while callers go on drawing in client coordinates.
  dc.clip = IntersectRects(visible, OffsetRect(client_clip, origin.x, origin.y));
  return dc;
}

void FillLocked(State& s, const DrawContext& dc, const Rect& r, Rgb colour) {
  WindowRec* top = FindWindowRec(s, dc.surface);
  if (!top) return;
  Rect target = IntersectRects(OffsetRect(r, dc.origin.x, dc.origin.y), dc.clip);
  // The clip may be older than the surface's present size, so the target is cut to the surface
  // before any iterator is formed from it.
  target = IntersectRects(target, Rect{0, 0, top->surface_width, top->surface_height});
  for (int32_t y = target.top; y < target.bottom; ++y) {
    auto row = top->surface.begin() + static_cast<std::ptrdiff_t>(y) * top->surface_width;
    std::fill(row + target.left, row + target.right, colour);
  }
}

void FrameLocked(State& s, const DrawContext& dc, const Rect& r, Rgb colour) {
  if (RectIsEmpty(r)) return;
  FillLocked(s, dc, Rect{r.left, r.top, r.right, r.top + 1}, colour);
  // Right and bottom are exclusive, so the last row and column lie one pixel inside them.
  FillLocked(s, dc, Rect{r.left, r.bottom - 1, r.right, r.bottom}, colour);
  FillLocked(s, dc, Rect{r.left, r.top, r.left + 1, r.bottom}, colour);
  FillLocked(s, dc, Rect{r.right - 1, r.top, r.right, r.bottom}, colour);
}

Geometry GeometryOf(State& s, const WindowRec& w) {
  Point origin;
  if (w.is_child()) {
    Rect client = ClientRectInParent(w);
    origin = Point{client.left, client.top};
  } else {
    origin = ClientOriginOnScreen(s, w);
  }
  return Geometry{origin, ClientSizeOf(w)};
}

// The caller takes `before` ahead of its change and calls this afterwards. Messages are only
// collected in out, because the procedures must not run under the lock; SendAll can deliver them
// once it is released.
void FinishGeometry(State& s, WindowRec& w, const Geometry& before, std::vector<Outgoing>* out) {
  Geometry after = GeometryOf(s, w);
  if (after.size != before.size) {
    // The surface has to fit the new size before the whole client area is marked for painting.
    ResizeSurface(w);
    AddUpdate(s, w, Rect{0, 0, after.size.width, after.size.height}, true);
    out->push_back({w.handle, WM_SIZE, kSizeRestored, PackPoint(after.size.width, after.size.height)});
  }
  if (after.origin != before.origin) {
    out->push_back({w.handle, WM_MOVE, 0, PackPoint(after.origin.x, after.origin.y)});
  }
}

MsgResult CallProc(WindowHandle h, uint32_t message, WParam p1, LParam p2) {
  State& s = TheState();
  std::shared_ptr<const WindowProc> proc;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    WindowRec* w = FindWindowRec(s, h);
    if (!w || !w->proc) return 0;
    // Sharing ownership keeps the procedure alive during the call, even if it destroys its own
    // window.
    proc = w->proc;
  }
  return (*proc)(h, message, p1, p2);
}

void SendAll(const std::vector<Outgoing>& messages) {
  // SendMessage takes the lock, so the caller must not hold it. A window destroyed by an earlier
  // message in the list is passed over.
  for (const Outgoing& m : messages) SendMessage(m.window, m.message, m.p1, m.p2);
}

void Activate(WindowHandle h, uint32_t how) {
  State& s = TheState();
  WindowHandle old;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    // Activating the active window again sends nothing and doesn't move the focus.
    if (!s.running || s.active == h) return;
    if (h) {
      WindowRec* w = FindWindowRec(s, h);
      if (!w || w->is_child() || !w->visible) return;
      RaiseInZOrder(s, h);
    }
    old = s.active;
    // Active and focus are set before either message goes out, so both procedures already see the
    // new state. A zero handle leaves no window active.
    s.active = h;
    s.focus = h;
  }
  if (old) SendMessage(old, WM_ACTIVATE, kActivateInactive, h);
  if (h) SendMessage(h, WM_ACTIVATE, how, old);
}

std::string LowerCase(const std::string& text) {
  std::string out = text;
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace detail
}  // namespace host
