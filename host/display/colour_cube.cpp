// The 216-colour palette of the program's 8-bit pixel buffers.
#include "host/display/colour_cube.h"

namespace host {
namespace {

uint8_t Level(int32_t k) { return static_cast<uint8_t>(51 * k + (k >= 1 && k <= 4 ? 25 : 0)); }

}  // namespace

Rgb ColourCubeColour(int32_t index) {
  if (index < 0 || index >= kColourCubeSize) return Rgb{0, 0, 0};
  return Rgb{Level(index % 6), Level((index / 6) % 6), Level(index / 36)};
}

std::array<Rgb, kColourCubeSize> ColourCubePalette() {
  std::array<Rgb, kColourCubeSize> palette{};
  for (int32_t i = 0; i < kColourCubeSize; ++i) palette[static_cast<std::size_t>(i)] = ColourCubeColour(i);
  return palette;
}

}  // namespace host
