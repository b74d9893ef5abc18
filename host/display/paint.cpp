// Update regions, begin and end paint, fills, frames, inversion and the blit
// of 8-bit bitmaps onto the RGB surfaces.
#include "host/display/paint.h"

#include <algorithm>

#include "host/display/display.h"
#include "host/display/display_state.h"

namespace host {
namespace {

using detail::State;
using detail::TheState;
using detail::WindowRec;

// Tracks what part of each window needs painting and turns drawing calls into pixels on the
// surface of the top-level window. A paint runs from InvalidateRect, which adds to the pending
// rectangle, to BeginPaint, which takes it and returns a clipped context, through the caller's
// drawing, to EndPaint, which puts the controls on top. A context is a plain value that names its
// surface by handle, so InvertRect and BlitIndexed look the window up again and limit themselves
// to its present size. The shared state is used under one lock, which EndPaint releases before it
// sends messages.
Rect WholeClient(const WindowRec& w) {
  Size size = detail::ClientSizeOf(w);
  return Rect{0, 0, size.width, size.height};
}

}  // namespace

bool InvalidateRect(WindowHandle window, const Rect* rect, bool erase) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  if (!w) return false;
  detail::AddUpdate(s, *w, rect ? *rect : WholeClient(*w), erase);
  return true;
}

bool ValidateWindow(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  if (!w) return false;
  // The erase flag is dropped together with the region, so no background fill stays pending
  // either.
  w->update = Rect{0, 0, 0, 0};
  w->erase = false;
  return true;
}

bool GetUpdateRect(WindowHandle window, Rect* rect, bool* erase) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  // When nothing is pending, neither output is written, so the caller must look at them only after
  // true.
  if (!w || RectIsEmpty(w->update)) return false;
  *rect = w->update;
  *erase = w->erase;
  return true;
}

PaintRecord BeginPaint(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  PaintRecord paint;
  WindowRec* w = detail::FindWindowRec(s, window);
  // The record returned here has an empty update rectangle, which makes a matching EndPaint return
  // at once.
  if (!w || w->control) return paint;  // controls are drawn by their parent
  // Cuts off any pending part that lies outside the present client area.
  paint.update = IntersectRects(w->update, WholeClient(*w));
  paint.erase = w->erase;
  // Emptied before the caller draws, so an invalidation made during the paint stays pending for
  // the next one.
  w->update = Rect{0, 0, 0, 0};
  w->erase = false;
  paint.dc = detail::ContextLocked(s, *w, paint.update);
  if (paint.erase && w->background != Brush::kNone) {
    // The locked helper is needed here because FillRect would take the mutex that is already held.
    detail::FillLocked(s, paint.dc, paint.update, BrushColour(w->background));
  }
  return paint;
}

void EndPaint(WindowHandle window, const PaintRecord& paint) {
  State& s = TheState();
  std::vector<DrawItem> items;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    if (!detail::FindWindowRec(s, window) || RectIsEmpty(paint.update)) return;
    for (auto& [handle, c] : s.windows) {
      if (c.parent != window || !c.control || !c.visible) continue;
      // The control's rectangle and the painted rectangle are both in the parent's client
      // coordinates, so they can be intersected directly.
      Rect overlap = IntersectRects(c.rect, paint.update);
      if (RectIsEmpty(overlap)) continue;
      if (c.control->kind != ControlKind::kOwnerDrawnButton) {
        detail::DrawControlLocked(s, c, overlap);
        continue;
      }
      DrawItem item;
      item.control_id = c.control_id;
      item.control = handle;
      item.state = (c.control->pressed ? kItemSelected : 0u) | (c.enabled ? 0u : kItemDisabled);
      item.item = WholeClient(c);
      // Moves the overlap into the control's own coordinates. A control at left 40, top 10 with
      // overlap 50,10 to 80,30 gets the clip 10,0 to 40,20.
      item.dc = detail::ContextLocked(s, c, OffsetRect(overlap, -c.rect.left, -c.rect.top));
      items.push_back(item);
    }
  }
  // The messages wait until the lock is released because the handler draws through functions that
  // take it. Each record lives in this local vector, so its address must not be kept after
  // EndPaint returns.
  for (DrawItem& item : items) {
    SendMessage(window, WM_DRAWITEM, static_cast<WParam>(item.control_id), reinterpret_cast<LParam>(&item));
  }
}

DrawContext WindowContext(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  return w ? detail::ContextLocked(s, *w, WholeClient(*w)) : DrawContext{};
}

void FillRect(const DrawContext& dc, const Rect& rect, Brush brush) {
  // No brush means there is no colour to draw with, so the surface stays untouched.
  if (brush == Brush::kNone) return;
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  detail::FillLocked(s, dc, rect, BrushColour(brush));
}

void FrameRect(const DrawContext& dc, const Rect& rect, Brush brush) {
  if (brush == Brush::kNone) return;
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  detail::FrameLocked(s, dc, rect, BrushColour(brush));
}

void InvertRect(const DrawContext& dc, const Rect& rect) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* top = detail::FindWindowRec(s, dc.surface);
  if (!top) return;
  Rect target = IntersectRects(OffsetRect(rect, dc.origin.x, dc.origin.y), dc.clip);
  // The clip was fixed when the context was made; the surface bounds keep the index below valid
  // for the present size.
  target = IntersectRects(target, Rect{0, 0, top->surface_width, top->surface_height});
  for (int32_t y = target.top; y < target.bottom; ++y) {
    for (int32_t x = target.left; x < target.right; ++x) {
      Rgb& p = top->surface[static_cast<std::size_t>(y) * static_cast<std::size_t>(top->surface_width) +
                            static_cast<std::size_t>(x)];
      p = Rgb{static_cast<uint8_t>(255 - p.r), static_cast<uint8_t>(255 - p.g), static_cast<uint8_t>(255 - p.b)};
    }
  }
}

int32_t BlitIndexed(const DrawContext& dc, const IndexedBlit& b) {
  if (b.bitmap_width <= 0 || b.bitmap_height <= 0 || !b.bits || b.width <= 0 || b.height <= 0 ||
      b.scan_lines <= 0) {
    return 0;
  }
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* top = detail::FindWindowRec(s, dc.surface);
  if (!top) return 0;
  // Rounds the row length up to a multiple of 4: a width of 5 gives 8 bytes, and a width of 8
  // stays 8.
  const int64_t stride = (static_cast<int64_t>(b.bitmap_width) + 3) & ~int64_t{3};
  Rect clip = IntersectRects(dc.clip, Rect{0, 0, top->surface_width, top->surface_height});
  // Rows must be supplied, inside the source rectangle and inside the bitmap. With start_scan 10,
  // scan_lines 5, src_y 12, height 20 and bitmap_height 100, rows 12 to 14 remain. The sums use 64
  // bits so that large arguments cannot overflow.
  int32_t first = std::max({b.start_scan, b.src_y, 0});
  int64_t last = std::min({static_cast<int64_t>(b.start_scan) + b.scan_lines,
                           static_cast<int64_t>(b.src_y) + b.height, static_cast<int64_t>(b.bitmap_height)});
  // The columns of the destination that have source pixels and lie in the clip.
  int64_t base_x = static_cast<int64_t>(dc.origin.x) + b.dest_x;
  // x counts from the destination's left edge. A src_x of -3 starts it at 3, and a clip starting 5
  // pixels right of base_x starts it at 5.
  int64_t x_from = std::max<int64_t>({0, -static_cast<int64_t>(b.src_x), clip.left - base_x});
  int64_t x_to = std::min<int64_t>({b.width, static_cast<int64_t>(b.bitmap_width) - b.src_x, clip.right - base_x});
  int32_t rows = 0;
  for (int64_t scan = first; scan < last; ++scan) {
    int64_t row = (scan - b.start_scan) * stride;
    // Later rows start even further on, so the first one beyond the data ends the copy.
    if (row >= static_cast<int64_t>(b.bits_size)) break;
    // Counted before the clip test, so rows that are hidden on the surface still count in the
    // result.
    ++rows;
    // Turns bottom-up rows into top-down ones: with dest_y 0, height 10 and src_y 0, row 0 lands
    // on y 9 and row 9 on y 0.
    int64_t y = static_cast<int64_t>(dc.origin.y) + b.dest_y + b.height - 1 - (scan - b.src_y);
    if (y < clip.top || y >= clip.bottom) continue;
    for (int64_t x = x_from; x < x_to; ++x) {
      int64_t offset = row + b.src_x + x;
      // A last row that is cut short still draws the pixels it has.
      if (offset >= static_cast<int64_t>(b.bits_size)) break;
      uint8_t index = b.bits[offset];
      Rgb colour = b.palette && index < b.palette_size ? b.palette[index] : Rgb{0, 0, 0};
      top->surface[static_cast<std::size_t>(y * top->surface_width + base_x + x)] = colour;
    }
  }
  return rows;
}

}  // namespace host
