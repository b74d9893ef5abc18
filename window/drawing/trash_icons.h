// The two 16 x 16 trash icons ('Tcan' empty, 'Trsh' full), rendered once at
// start-up into the platform's icon buffers.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"

namespace mox {

// Renders the icon into the buffer: white, the icon's picture, then the
// rows turned upside down (the copy to a window reads rows bottom up).
void MakeTrashIcon(IntArray* buffer, int32_t icon);

}  // namespace mox
