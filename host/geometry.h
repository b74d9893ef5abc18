// The platform's point and rectangle shapes.
#pragma once

#include <cstdint>

namespace host {

struct Point {
  int32_t x;
  int32_t y;
};

struct Rect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

}  // namespace host
