// The native window calls the window records make: showing, moving, sizing,
// titling and destroying native windows, and reading their rectangles. The
// display installs its implementation at start-up; until then there are no
// native windows: the calls do nothing and rectangles read as 0.
#pragma once

#include <cstdint>

#include "host/display/geometry.h"

namespace mox {

// A native window or control: a small positive int of the display's tables,
// 0 for none.
using NativeHandle = int32_t;

class NativeWindows {
 public:
  virtual ~NativeWindows() = default;
  virtual void Show(NativeHandle window, bool visible) = 0;
  // The screen position of the client area's top left corner.
  virtual host::Point ClientOrigin(NativeHandle window) = 0;
  // The window's outer rectangle in screen coordinates.
  virtual host::Rect WindowRect(NativeHandle window) = 0;
  // The client area: left and top 0, right and bottom its width and height.
  virtual host::Rect ClientRect(NativeHandle window) = 0;
  // Moves and sizes the outer rectangle without repainting.
  virtual void Move(NativeHandle window, int32_t left, int32_t top, int32_t width, int32_t height) = 0;
  virtual void SetText(NativeHandle window, const char* text) = 0;
  // The user word that the window manager keeps with a native window.
  virtual intptr_t UserWord(NativeHandle window) = 0;
  virtual void Destroy(NativeHandle window) = 0;
};

// Installs the display's calls (borrowed, kept until replaced); null puts
// back the stand-in without native windows.
void SetNativeWindows(NativeWindows* calls);

NativeWindows& Native();

}  // namespace mox
