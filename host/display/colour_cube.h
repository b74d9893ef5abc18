// The 216-colour palette of the program's 8-bit pixel buffers: entry i has the
// red level i mod 6, the green level (i div 6) mod 6 and the blue level
// i div 36; the levels 0 to 5 give the intensities 0, 76, 127, 178, 229, 255.
#pragma once

#include <array>
#include <cstdint>

#include "host/display/display_types.h"

namespace host {

constexpr int32_t kColourCubeSize = 216;

// Black for an index outside 0..215.
Rgb ColourCubeColour(int32_t index);
std::array<Rgb, kColourCubeSize> ColourCubePalette();

}  // namespace host
