// Painting. Each top-level window keeps an RGB surface of its client area;
// child windows and controls draw into the surface of their top-level window.
// The update region of a window is kept as one bounding rectangle with an
// erase flag; a pending one makes the GUI thread's queue produce WM_PAINT.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/display/display_types.h"
#include "host/display/messages.h"

namespace host {

// Where drawing goes: the window whose client coordinates the calls use, and
// the clip, on the surface of its top-level window.
struct DrawContext {
  WindowHandle window = 0;
  WindowHandle surface = 0;  // the top-level window owning the surface
  Point origin{};            // the window's client origin on the surface
  Rect clip{};               // in surface coordinates
};

struct PaintRecord {
  DrawContext dc;  // clipped to the update rectangle
  Rect update{};   // client coordinates; empty when nothing was invalid
  bool erase = false;
};

// The record of WM_DRAWITEM (its p2) for an owner-drawn button.
struct DrawItem {
  uint32_t control_type = kOwnerDrawButton;
  int32_t control_id = 0;
  uint32_t action = kDrawEntire;
  uint32_t state = 0;  // kItemSelected while pressed, kItemDisabled
  WindowHandle control = 0;
  DrawContext dc;   // the control's client area, clipped to the parent's paint
  Rect item{};      // the control's client rectangle
};

// Adds a client rectangle (null: the whole client area) to the update region.
bool InvalidateRect(WindowHandle window, const Rect* rect, bool erase);
// Empties the update region without painting.
bool ValidateWindow(WindowHandle window);
// True when the update region is not empty; it is written to *rect.
bool GetUpdateRect(WindowHandle window, Rect* rect, bool* erase);

// Takes the update region: fills it with the class brush when an erase is
// pending, empties it, and gives a context clipped to it.
PaintRecord BeginPaint(WindowHandle window);
// Draws the window's visible controls over the painted part, sending
// WM_DRAWITEM to the window for each owner-drawn button there.
void EndPaint(WindowHandle window, const PaintRecord& paint);
// A context for the whole client area, for drawing outside a paint.
DrawContext WindowContext(WindowHandle window);

void FillRect(const DrawContext& dc, const Rect& rect, Brush brush);
// A one-pixel frame just inside the rectangle.
void FrameRect(const DrawContext& dc, const Rect& rect, Brush brush);
// Each component c becomes 255 - c.
void InvertRect(const DrawContext& dc, const Rect& rect);

// An 8-bit device-independent bitmap: rows bottom-up, each row padded to a
// multiple of 4 bytes.
struct IndexedBlit {
  int32_t dest_x = 0;  // the destination rectangle's top-left corner, client coordinates
  int32_t dest_y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t src_x = 0;  // the source rectangle's lower-left corner, rows counted from the bottom
  int32_t src_y = 0;
  int32_t start_scan = 0;  // the bitmap row (from the bottom) that `bits` starts with
  int32_t scan_lines = 0;  // the number of rows in `bits`
  const uint8_t* bits = nullptr;
  std::size_t bits_size = 0;  // bytes readable at `bits`; rows beyond it are skipped
  int32_t bitmap_width = 0;   // the header's width and height (height > 0: bottom-up)
  int32_t bitmap_height = 0;
  const Rgb* palette = nullptr;
  int32_t palette_size = 0;  // indices at or past it draw black
};

// Copies the part of the source rectangle that lies in the rows given; the
// destination row of bitmap row s is dest_y + height - 1 - (s - src_y).
// Returns the number of rows copied; 0 for a top-down or malformed bitmap.
int32_t BlitIndexed(const DrawContext& dc, const IndexedBlit& blit);

}  // namespace host
