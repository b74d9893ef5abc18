// The fixture of the window-record tests: recording native windows, the
// window manager's routines recorded, and every record a test makes deleted
// when it ends (deleting a record takes it off its lists).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "fake_native_windows.h"
#include "runtime/processes/event.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/platform/window_records.h"
#include "runtime/processes/process_events.h"
#include "tests/runtime/process_test_support.h"
#include "tests/runtime/string_test_support.h"

namespace mox::testing {

inline std::vector<WindInfo*> unpacified;
inline void RecordUnpacify(WindInfo* w) { unpacified.push_back(w); }

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unpacified.clear();
    InstallWindowManagerHooks({nullptr, &RecordUnpacify, nullptr});
    ASSERT_EQ(NextWindow(nullptr), nullptr);
    ASSERT_EQ(DeferredWindows(), nullptr);
  }
  void TearDown() override {
    // Children before their parents, widgets before their windows.
    for (auto w = widgets_.rbegin(); w != widgets_.rend(); ++w) DeleteWidgit(*w);
    for (WindInfo* w : windows_) DeleteWindInfo(w);
    InstallWindowManagerHooks({});
    // Events the tests left for the system process ('0Win' without a main process).
    Event rec;
    while (NextEvent(&rec, BindSystemProcess()) != 0) {
    }
  }

  // A window record the test keeps until it ends.
  WindInfo* Window(int32_t kind, NativeHandle handle = 0, const RectAngle* bounds = nullptr,
                   const char* title = nullptr) {
    WindInfo* w = NewWindowRec(title ? S(title) : nullptr, kind, FourCC("Ownr"), handle, bounds).Leak();
    windows_.push_back(w);
    return w;
  }
  Widgit* Widget(WindInfo* window, Widgit* parent, int32_t kind, NativeHandle handle = 0,
                 const RectAngle* bounds = nullptr) {
    Widgit* w = NewWidgetRec(window, parent, nullptr, kind, bounds, handle).Leak();
    widgets_.push_back(w);
    return w;
  }

  FakeNativeWindows native_;

 private:
  std::vector<WindInfo*> windows_;
  std::vector<Widgit*> widgets_;
};

// A rectangle on the stack, as callers make templates.
struct Bounds : RectAngle {
  Bounds(int32_t t, int32_t l, int32_t b, int32_t r) {
    InitObjHeader(this, -kRectAngleWords, kRectAngleCode);
    top = t;
    left = l;
    bottom = b;
    right = r;
  }
};

}  // namespace mox::testing
