// The shapes shared by every part of the display: handles, messages, window
// procedures, colours and window styles.
#pragma once

#include <cstdint>
#include <functional>

#include "host/display/geometry.h"

namespace host {

// Native handles are small positive ints from the display's tables; 0 is none.
using WindowHandle = int32_t;
using MenuHandle = int32_t;

using WParam = uintptr_t;
using LParam = intptr_t;  // wide enough to carry the address of a record
using MsgResult = intptr_t;

// Called on the GUI thread only, never with a display lock held.
using WindowProc = std::function<MsgResult(WindowHandle, uint32_t, WParam, LParam)>;

struct Message {
  WindowHandle window = 0;
  uint32_t message = 0;
  WParam p1 = 0;
  LParam p2 = 0;
  int64_t time = 0;  // MonotonicMillis() when queued
  Point point{};     // the pointer's screen position when queued
};

// A point as the mouse messages carry it: x in the low 16 bits, y in the next
// 16, each a signed 16-bit value.
constexpr LParam PackPoint(int32_t x, int32_t y) {
  return static_cast<LParam>(static_cast<uint32_t>(x & 0xFFFF) |
                             (static_cast<uint32_t>(y & 0xFFFF) << 16));
}
constexpr Point UnpackPoint(LParam p) {
  return Point{static_cast<int16_t>(p & 0xFFFF), static_cast<int16_t>((p >> 16) & 0xFFFF)};
}

struct Rgb {
  uint8_t r;
  uint8_t g;
  uint8_t b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The stock brushes.
enum class Brush { kNone, kWhite, kLightGrey, kDarkGrey, kBlack };
Rgb BrushColour(Brush brush);

// Window styles.
constexpr uint32_t kStylePopup = 0x80000000;
constexpr uint32_t kStyleChild = 0x40000000;
constexpr uint32_t kStyleVisible = 0x10000000;
constexpr uint32_t kStyleDisabled = 0x08000000;
constexpr uint32_t kStyleCaption = 0x00C00000;  // border and dialog frame together
constexpr uint32_t kStyleBorder = 0x00800000;
constexpr uint32_t kStyleDialogFrame = 0x00400000;
constexpr uint32_t kStyleVScroll = 0x00200000;
constexpr uint32_t kStyleHScroll = 0x00100000;
constexpr uint32_t kStyleSystemMenu = 0x00080000;
constexpr uint32_t kStyleSizingFrame = 0x00040000;
constexpr uint32_t kStyleMinimizeBox = 0x00020000;
constexpr uint32_t kStyleMaximizeBox = 0x00010000;
constexpr uint32_t kStyleOverlappedWindow = 0x00CF0000;

// A position or size that the display chooses.
constexpr int32_t kUseDefault = INT32_MIN;

// The two scroll bars of a window.
constexpr int32_t kHorizontalBar = 0;
constexpr int32_t kVerticalBar = 1;

enum class PointerShape { kArrow, kIBeam, kCross, kSizeNwse, kSizeWe, kSizeNs, kWait };

}  // namespace host
