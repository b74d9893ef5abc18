// Dragging the picked text out of the program (request 2133).
#include "window/documents_link/drag_out.h"

namespace mox {

// Stand-in until drag and drop are built.
void DragTextOut(int32_t) {}

}  // namespace mox
