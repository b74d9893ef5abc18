// A rectangle record on the stack: permanent, never counted or freed, for
// bounds that travel with a request.
#pragma once

#include <cstdint>

#include "runtime/platform/window_records.h"

namespace mox {

struct StackRect : RectAngle {
  StackRect(int32_t t, int32_t l, int32_t b, int32_t r) {
    InitObjHeader(this, -kRectAngleWords, kRectAngleCode);
    top = t;
    left = l;
    bottom = b;
    right = r;
  }
};

}  // namespace mox
