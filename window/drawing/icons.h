// Icons by four-character code, drawn into the current pixel buffer.
#pragma once

#include <cstdint>

namespace mox {

// Draws the icon's picture at the position (v << 16 | h) clipped to the
// rectangle; false when there is no such icon. Until fonts and icons are
// built there is none.
bool DrawIcon(int32_t code, int32_t position, int32_t clip_bottom, int32_t clip_right);

}  // namespace mox
