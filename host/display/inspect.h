// Inspection for tests: the window tree and menus as stable text (fit for
// golden files), and the pixels of a window's client area.
//
// The tree lists top-level windows in handle order, each with its frame,
// client size and screen position, z-order place, pending update, shown
// scroll bars, timers and menu bar, and beneath it its child windows and
// controls, two blanks deeper per level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/display/display_types.h"

namespace host {

std::string DescribeWindowTree();
std::string DescribeWindow(WindowHandle window);
std::string DescribeMenu(MenuHandle menu);

struct Surface {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Rgb> pixels;  // row by row from the top
  Rgb At(int32_t x, int32_t y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// The client area's pixels; a child's are its visible part of the top-level
// surface. Empty for an unknown window.
Surface CaptureSurface(WindowHandle window);
std::optional<Rgb> PixelAt(WindowHandle window, Point client);

}  // namespace host
