// Dragging the picked text out of the program (request 2133). Until drag and
// drop are built no drag starts.
#pragma once

#include <cstdint>

namespace mox {

void DragTextOut(int32_t allowed_effects);

}  // namespace mox
