// The mouse, timer and splash state of the GUI thread, shared by the window
// procedure and the window manager's mouse, tick and request handlers. They
// are written on the GUI thread; other threads only read them.
#pragma once

#include <atomic>
#include <cstdint>

#include "runtime/platform/native_windows.h"

namespace mox {

// MouseState bits.
constexpr int32_t kMouseLeftDown = static_cast<int32_t>(0x80000000u);
constexpr int32_t kMouseMiddleDown = 0x40000000;
constexpr int32_t kMouseRightDown = 0x20000000;
constexpr int32_t kMouseButtons = static_cast<int32_t>(0xE0000000u);
constexpr int32_t kMouseDealtWith = 0x08000000;  // the press was dealt with
constexpr int32_t kMouseControlKey = 0x40000;
constexpr int32_t kMouseShiftKey = 0x20000;

struct GuiState {
  std::atomic<int32_t> mouse_point{0};     // MousePoint: screen point of the last mouse message, v << 16 | h
  std::atomic<int32_t> press_point{0};     // PressPoint: the point of the last press ('Clik' events)
  std::atomic<int32_t> nc_press_point{0};  // NcPressPoint: the last left press on a window frame
  std::atomic<NativeHandle> capture{0};    // CaptureHandle: the native window of the last press
  std::atomic<int32_t> mouse_state{0};     // MouseState
  std::atomic<int32_t> tick_count{static_cast<int32_t>(0xE0000000u)};  // TickCount: top three bits always set
  std::atomic<int32_t> in_menu_loop{0};       // InMenuLoop
  std::atomic<int32_t> splash_countdown{0};   // SplashCountdown: the tick adds one; the splash ends at 0
  std::atomic<int32_t> dialog_mouse_guard{0}; // DialogMouseGuard
  std::atomic<NativeHandle> topmost{0};       // TopmostHandle: the window kept on top
  std::atomic<int32_t> hot_invert{0};         // HotInvert: painting inverts the highlighted hot rectangle
};

GuiState& Gui();

// Every word back to its start value (a new display's start).
void ResetGuiState();

}  // namespace mox
