/*
 * Connects the window records' abstract native calls to the host display. A single stateless
 * object forwards each call to the display's function, converting arguments where the two sides
 * differ, and installing it makes the window code use the real display.
 */
#include "runtime/platform/display_native_windows.h"

#include "host/display/display_windows.h"
#include "runtime/platform/native_windows.h"

namespace mox {
namespace {

class DisplayNativeWindows final : public NativeWindows {
 public:
  void Show(NativeHandle window, bool visible) override {
    host::ShowWindow(window, visible ? host::ShowMode::kShow : host::ShowMode::kHide);
  }
  host::Point ClientOrigin(NativeHandle window) override { return host::ClientToScreen(window, {0, 0}); }
  host::Rect WindowRect(NativeHandle window) override { return host::WindowRect(window); }
  host::Rect ClientRect(NativeHandle window) override { return host::ClientRect(window); }
  void Move(NativeHandle window, int32_t left, int32_t top, int32_t width, int32_t height) override {
    // The display takes edges, not a size: left 10 with width 100 gives a right edge of 110.
    host::MoveWindow(window, {left, top, left + width, top + height}, false);
  }
  void SetText(NativeHandle window, const char* text) override { host::SetWindowText(window, text); }
  intptr_t UserWord(NativeHandle window) override { return host::WindowUserData(window); }
  void Destroy(NativeHandle window) override { host::DestroyWindow(window); }
};

// Static because only its address is installed, so it must outlive every window call.
DisplayNativeWindows display_windows;

}  // namespace

void UseDisplayNativeWindows() { SetNativeWindows(&display_windows); }

}  // namespace mox
