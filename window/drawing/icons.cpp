// Icons by four-character code, drawn into the current pixel buffer.
#include "window/drawing/icons.h"

namespace mox {

// Stand-in until fonts, icons and pictures are built.
bool DrawIcon(int32_t, int32_t, int32_t, int32_t) { return false; }

}  // namespace mox
