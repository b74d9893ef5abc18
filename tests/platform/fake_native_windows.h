// A recording stand-in for the display's native windows: each window has an
// outer rectangle with a fixed frame around its client area, a visible flag,
// a text and a user word; every call is written to a transcript.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/platform/native_windows.h"

namespace mox::testing {

class FakeNativeWindows final : public NativeWindows {
 public:
  static constexpr int32_t kFrameSide = 4;  // left, right and bottom frame
  static constexpr int32_t kFrameTop = 24;  // the caption

  struct Window {
    host::Rect outer{0, 0, 0, 0};
    bool visible = false;
    std::string text;
    intptr_t user_word = 0;
    bool destroyed = false;
  };

  FakeNativeWindows() { SetNativeWindows(this); }
  ~FakeNativeWindows() override { SetNativeWindows(nullptr); }
  FakeNativeWindows(const FakeNativeWindows&) = delete;
  FakeNativeWindows& operator=(const FakeNativeWindows&) = delete;

  // A window whose client area lies at (left, top) with that size.
  void Add(NativeHandle h, int32_t left, int32_t top, int32_t width, int32_t height) {
    windows[h].outer = {left - kFrameSide, top - kFrameTop, left + width + kFrameSide, top + height + kFrameSide};
  }

  void Show(NativeHandle h, bool visible) override {
    windows[h].visible = visible;
    calls.push_back("Show " + std::to_string(h) + (visible ? " on" : " off"));
  }
  host::Point ClientOrigin(NativeHandle h) override {
    const host::Rect& r = windows[h].outer;
    return {r.left + kFrameSide, r.top + kFrameTop};
  }
  host::Rect WindowRect(NativeHandle h) override { return windows[h].outer; }
  host::Rect ClientRect(NativeHandle h) override {
    const host::Rect& r = windows[h].outer;
    return {0, 0, r.right - r.left - 2 * kFrameSide, r.bottom - r.top - kFrameTop - kFrameSide};
  }
  void Move(NativeHandle h, int32_t left, int32_t top, int32_t width, int32_t height) override {
    windows[h].outer = {left, top, left + width, top + height};
    calls.push_back("Move " + std::to_string(h) + " " + std::to_string(left) + "," + std::to_string(top) + " " +
                    std::to_string(width) + "x" + std::to_string(height));
  }
  void SetText(NativeHandle h, const char* text) override {
    windows[h].text = text;
    calls.push_back("SetText " + std::to_string(h) + " " + text);
  }
  intptr_t UserWord(NativeHandle h) override { return windows[h].user_word; }
  void Destroy(NativeHandle h) override {
    windows[h].destroyed = true;
    calls.push_back("Destroy " + std::to_string(h));
  }

  std::map<NativeHandle, Window> windows;
  std::vector<std::string> calls;
};

}  // namespace mox::testing
