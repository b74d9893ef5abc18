#include "window/drag_out.h"

namespace mox {

// Stand-in until drag and drop are built.
void DragTextOut(int32_t) {}

}  // namespace mox
