// The fixture of the window-system tests: the test's thread is the GUI
// thread ('Sys!') with a headless display, the window system installed and
// the hidden main window made. Framework windows are native windows of the
// program's class with a window record, deleted when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/system/clock.h"
#include "host/display/display.h"
#include "host/display/display_windows.h"
#include "host/display/messages.h"
#include "runtime/processes/event.h"
#include "runtime/format/format_hooks.h"
#include "runtime/processes/named_locks.h"
#include "runtime/platform/display_native_windows.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/gui_slots.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/modifier_keys.h"
#include "runtime/platform/win_proc_hooks.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/processes/process_end.h"
#include "runtime/processes/process_events.h"
#include "runtime/hooks/window_hooks.h"
#include "tests/runtime/process_test_support.h"
#include "tests/runtime/string_test_support.h"
#include "window/menus/menus.h"
#include "window/events/park_table.h"
#include "window/requests/system_inits.h"
#include "window/windows/window_handlers.h"

namespace mox::testing {

// The words of an event taken from a queue.
struct TakenEvent {
  int32_t what = 0;  // 0 when there was none
  int32_t value = 0;
  int32_t data1 = 0;
  int32_t data2 = 0;
  ProcessRec* sender = nullptr;
};

// The next event of the process, taken without waiting.
inline TakenEvent TakeEvent(ProcessRec* p) {
  Event e;
  InitObjHeader(&e, -kEventWords, kEventCode);
  if (NextEvent(&e, p) == 0) return {};
  return {e.what, e.value, e.data1, e.data2, e.sender};
}

class WindowSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(BindSystemProcess(), nullptr);
    ResetGuiState();
    ASSERT_TRUE(host::StartDisplay({}));
    UseDisplayNativeWindows();
    InstallWindowSystem();
    ASSERT_NE(CreateMainWindow(), 0);
  }
  void TearDown() override {
    for (WindInfo* w : windows_) DeleteWindInfo(w);
    SetNativeWindows(nullptr);
    host::StopDisplay();
    host::UseRealClock();
    for (int32_t n = host::kFirstGuiRequest; n <= static_cast<int32_t>(host::kLastGuiRequest); ++n) {
      SetGuiRequestHandler(n, nullptr);
    }
    InstallWinProcHooks({});
    InstallWindowManagerHooks({});
    InstallQuitProcess(nullptr);
    InstallFormatHooks({});
    InstallWindowHooks({});
    SetMenuBarWindow(nullptr);
    SetActiveHandle(0);
    SetPendingPopup(nullptr);
    ResetGuiState();
    while (TakeEvent(BindSystemProcess()).what != 0) {
    }
    EXPECT_EQ(host::SemaphoreCount(LockHandle(NamedLock::kGooLok)), 1) << "\" GooLok\" is left taken";
    EXPECT_EQ(TakeGooText().get(), nullptr);
    EXPECT_EQ(TakeGooRect().get(), nullptr);
    EXPECT_EQ(TakeGooWidget().get(), nullptr);
    EXPECT_EQ(ParkedMask(), 0u) << "a park slot is left taken";
  }

  // A native window of the program's class (hidden unless `visible`) whose
  // client area is width x height at (100, 100), and its record: kind
  // 'Wind', the owner code and the id given.
  WindInfo* FrameWindow(int32_t owner, int32_t id, int32_t width = 300, int32_t height = 200, bool visible = false) {
    host::WindowParams params;
    params.class_name = ProgramName();
    params.text = "framework";
    params.style = host::kStyleOverlappedWindow | (visible ? host::kStyleVisible : 0);
    host::Rect frame = host::FrameRectForClient({100, 100, 100 + width, 100 + height}, params.style, false);
    params.x = frame.left;
    params.y = frame.top;
    params.width = frame.right - frame.left;
    params.height = frame.bottom - frame.top;
    host::WindowHandle handle = host::CreateWindow(params);
    EXPECT_NE(handle, 0);
    WindInfo* w = NewWindowRec(S("framework"), FourCC("Wind"), owner, handle, nullptr).Leak();
    w->id = id;
    Rectify_MyWin(handle, 0);
    windows_.push_back(w);
    return w;
  }

  // A record the test made otherwise, deleted when it ends.
  void Keep(WindInfo* w) { windows_.push_back(w); }
  // Deletes the window's record now: before its owner process ends, whose
  // quit would close it through a request the GUI thread is not there to run.
  void Drop(WindInfo* w) {
    std::erase(windows_, w);
    DeleteWindInfo(w);
  }

 private:
  std::vector<WindInfo*> windows_;
};

}  // namespace mox::testing
