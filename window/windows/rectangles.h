// Rectangle arithmetic of the window manager on RectAngle records (top, left,
// bottom, right; bottom and right exclusive; empty when bottom <= top or
// right <= left). Every routine borrows its rectangles and takes null: it then
// does nothing or answers "empty".
#pragma once

#include <cstdint>

#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"

namespace mox {

// A new rectangle; null without memory.
Ref<RectAngle> NewRect(int32_t top, int32_t left, int32_t bottom, int32_t right);

// 0 when r exists and is not empty, else 1.
int32_t RectEmpty(const RectAngle* r);

// The common part as a new rectangle when both are non-empty and overlap;
// rectangles that only touch do not overlap. Else null.
Ref<RectAngle> RectIntersect(const RectAngle* a, const RectAngle* b);

void SetRect(RectAngle* r, int32_t top, int32_t left, int32_t bottom, int32_t right);

// Moves top and bottom by dv, left and right by dh.
void OffsetRect(RectAngle* r, int32_t dv, int32_t dh);

// Moves each pair of sides inwards by the amount, at most half the extent
// (negative amounts grow it). 1 when it is still non-empty, else 0.
int32_t InsetRect(RectAngle* r, int32_t dv, int32_t dh);

// flag: InsetRect; else OffsetRect and 0.
int32_t RectInsetOrOffset(RectAngle* r, int32_t dv, int32_t dh, int32_t flag);

// Copies the window's bounds into r; a null window gives all zeros.
void GetWindRect(const WindInfo* window, RectAngle* r);

}  // namespace mox
