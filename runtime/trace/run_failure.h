// The run-time failure: raised for impossible states and bounds failures, and
// taken only by catch-all handlers (no typed handler of the program names it).
#pragma once

#include <cstdint>

namespace mox {

struct RunTimeFailure final {
  int32_t code;
};

// Array index outside 0..limit-1 in generated code: shows the stop alert
// "Array bounds check <index><<limit> {    }" and raises RunTimeFailure.
[[noreturn]] void Array_Bounds_Fail(int32_t index, int32_t limit);

}  // namespace mox
