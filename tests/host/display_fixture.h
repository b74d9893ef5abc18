// A started headless display with one recording window class, for the
// display tests. Everything here runs on the test's thread, the GUI thread.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/system/clock.h"
#include "host/display/display.h"
#include "host/display/display_windows.h"
#include "host/display/messages.h"

namespace display_test {

struct Seen {
  host::WindowHandle window;
  uint32_t message;
  host::WParam p1;
  host::LParam p2;
};

using Handler = std::function<host::MsgResult(host::WindowHandle, host::WParam, host::LParam)>;

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host::StartDisplay({}));
    ASSERT_TRUE(host::RegisterWindowClass(
        {"Rec", [this](host::WindowHandle h, uint32_t m, host::WParam p1, host::LParam p2) { return Proc(h, m, p1, p2); },
         host::Brush::kWhite}));
  }
  void TearDown() override {
    host::StopDisplay();
    host::UseRealClock();
  }

  host::MsgResult Proc(host::WindowHandle h, uint32_t m, host::WParam p1, host::LParam p2) {
    seen.push_back({h, m, p1, p2});
    auto it = handlers.find(m);
    return it != handlers.end() ? it->second(h, p1, p2) : host::DefaultWindowProc(h, m, p1, p2);
  }

  // A top-level window of the recording class with that frame.
  host::WindowHandle Open(const std::string& title, host::Rect frame,
                          uint32_t style = host::kStyleOverlappedWindow | host::kStyleVisible,
                          host::WindowHandle parent = 0, host::MenuHandle menu = 0) {
    host::WindowParams params;
    params.class_name = "Rec";
    params.text = title;
    params.style = style;
    params.x = frame.left;
    params.y = frame.top;
    params.width = host::RectWidth(frame);
    params.height = host::RectHeight(frame);
    params.parent = parent;
    params.menu = menu;
    return host::CreateWindow(params);
  }

  // The messages of one number seen so far.
  std::vector<Seen> Of(uint32_t message) const {
    std::vector<Seen> out;
    for (const Seen& s : seen) {
      if (s.message == message) out.push_back(s);
    }
    return out;
  }

  // The message numbers seen so far, leaving out the ones in `ignore`.
  std::vector<uint32_t> Numbers(std::vector<uint32_t> ignore = {}) const {
    std::vector<uint32_t> out;
    for (const Seen& s : seen) {
      if (std::find(ignore.begin(), ignore.end(), s.message) == ignore.end()) out.push_back(s.message);
    }
    return out;
  }

  std::map<uint32_t, Handler> handlers;
  std::vector<Seen> seen;
};

}  // namespace display_test
