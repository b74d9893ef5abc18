// The platform's point, size and rectangle shapes, and the rectangle
// arithmetic of the window system. A rectangle excludes its right and bottom
// edges; it is empty when right <= left or bottom <= top.
#pragma once

#include <algorithm>
#include <cstdint>

namespace host {

struct Point {
  int32_t x;
  int32_t y;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int32_t width;
  int32_t height;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline int32_t RectWidth(const Rect& r) { return r.right - r.left; }
inline int32_t RectHeight(const Rect& r) { return r.bottom - r.top; }
inline bool RectIsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

inline bool RectContains(const Rect& r, Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

inline Rect OffsetRect(const Rect& r, int32_t dx, int32_t dy) {
  return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The common part of two rectangles; {0, 0, 0, 0} when they do not meet.
inline Rect IntersectRects(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return RectIsEmpty(r) ? Rect{0, 0, 0, 0} : r;
}

// The smallest rectangle holding both; an empty operand adds nothing.
inline Rect UnionRects(const Rect& a, const Rect& b) {
  if (RectIsEmpty(a)) return RectIsEmpty(b) ? Rect{0, 0, 0, 0} : b;
  if (RectIsEmpty(b)) return a;
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

}  // namespace host
