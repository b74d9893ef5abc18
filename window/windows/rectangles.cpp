// Rectangle arithmetic of the window manager on RectAngle records.
#include "window/windows/rectangles.h"

#include <algorithm>

#include "runtime/objects/int32.h"

namespace mox {

// Creates, tests, intersects and moves rectangles whose bottom and right lie just outside the
// area. NewRect and GetWindRect write through SetRect, which ignores null, so a failed allocation
// passes through NewRect as null. RectEmpty decides the early exit of RectIntersect and the result
// of InsetRect.
Ref<RectAngle> NewRect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  Ref<RectAngle> r = Ref<RectAngle>::Adopt(NewClassObj<RectAngle>());
  SetRect(r.get(), top, left, bottom, right);
  return r;
}

int32_t RectEmpty(const RectAngle* r) {
  return !IsNullRef(r) && r->top < r->bottom && r->left < r->right ? 0 : 1;
}

Ref<RectAngle> RectIntersect(const RectAngle* a, const RectAngle* b) {
  if (RectEmpty(a) != 0 || RectEmpty(b) != 0) return nullptr;
  // All four comparisons are strict because the far edges are exclusive: with a ending at column
  // 10 and b starting at column 10, b->left < a->right fails and the result is null.
  if (!(a->top < b->bottom && a->left < b->right && b->top < a->bottom && b->left < a->right)) return nullptr;
  return NewRect(std::max(a->top, b->top), std::max(a->left, b->left), std::min(a->bottom, b->bottom),
                 std::min(a->right, b->right));
}

void SetRect(RectAngle* r, int32_t top, int32_t left, int32_t bottom, int32_t right) {
  if (IsNullRef(r)) return;
  r->top = top;
  r->left = left;
  r->bottom = bottom;
  r->right = right;
}

void OffsetRect(RectAngle* r, int32_t dv, int32_t dh) {
  if (IsNullRef(r)) return;
  r->top = WrapAdd(r->top, dv);
  r->bottom = WrapAdd(r->bottom, dv);
  r->left = WrapAdd(r->left, dh);
  r->right = WrapAdd(r->right, dh);
}

int32_t InsetRect(RectAngle* r, int32_t dv, int32_t dh) {
  if (IsNullRef(r)) return 0;
  // The cap stops the sides from crossing. Height 10 with dv 8 gives c = 5, so top and bottom meet
  // and the result is 0; height 5 gives c = 2 and one row remains.
  int32_t c = std::min(WrapSub(r->bottom, r->top) >> 1, dv);
  r->top = WrapAdd(r->top, c);
  r->bottom = WrapSub(r->bottom, c);
  int32_t d = std::min(WrapSub(r->right, r->left) >> 1, dh);
  r->left = WrapAdd(r->left, d);
  r->right = WrapSub(r->right, d);
  return RectEmpty(r) == 0 ? 1 : 0;
}

int32_t RectInsetOrOffset(RectAngle* r, int32_t dv, int32_t dh, int32_t flag) {
  if (flag != 0) return InsetRect(r, dv, dh);
  OffsetRect(r, dv, dh);
  return 0;
}

void GetWindRect(const WindInfo* window, RectAngle* r) {
  if (IsNullRef(window)) {
    SetRect(r, 0, 0, 0, 0);
    return;
  }
  SetRect(r, window->top, window->left, window->bottom, window->right);
}

}  // namespace mox
