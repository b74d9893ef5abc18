// The fixture of the window-procedure tests: the test's thread is the GUI
// thread ('Sys!') with a headless display on the virtual clock, the hidden
// main window with its timer, and the window manager's routines recorded.
// Framework windows are native windows of the program's class with a window
// record; the test's records are deleted when it ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/system/clock.h"
#include "host/display/display.h"
#include "host/display/display_windows.h"
#include "runtime/processes/event.h"
#include "runtime/platform/display_native_windows.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/modifier_keys.h"
#include "runtime/platform/pix_buf.h"
#include "runtime/platform/win_proc_hooks.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_records.h"
#include "runtime/processes/process_events.h"
#include "tests/runtime/process_test_support.h"
#include "tests/runtime/string_test_support.h"

namespace mox::testing {

// What the recorded window-manager routines were called with.
struct WmCalls {
  std::vector<std::string> calls;
  int32_t key_answer = 0;
  int32_t mouse_answer = 0;
  int32_t bar_scale = 0;
  int32_t menu_codes[4] = {0, 0, 0, 0};
  int32_t menu_code_count = 0;
  int32_t sleepers = 0;
  int32_t busy_steps = 0;
  // Windo_Painting's answer: the offsets and the source it selects.
  bool paints = false;
  int32_t paint_top = 0;
  int32_t paint_left = 0;
  PaintSource source;
};
inline WmCalls wm;

inline void Call(const std::string& text) { wm.calls.push_back(text); }

inline WinProcHooks RecordingHooks() {
  WinProcHooks h;
  h.menu_code_count = [] { return wm.menu_code_count; };
  h.menu_code_at = [](int32_t i) { return wm.menu_codes[i & 3]; };
  h.menu_dispatch = [](int32_t code, WindInfo*, ProcessRec*) { Call("MenuDispatch " + std::to_string(code)); };
  h.do_key_down = [](NativeHandle, int32_t key) {
    Call("Do_KeyDown " + std::to_string(key));
    return wm.key_answer;
  };
  h.mouse_in_docx = [](NativeHandle, int32_t kind) {
    Call("Mouse_InDocX " + std::to_string(kind));
    return wm.mouse_answer;
  };
  h.popup_done = [](int32_t flag) { Call("PopupDone " + std::to_string(flag)); };
  h.clear_hilites = [] { Call("Clear_Hilites"); };
  h.hiden_die = [](int32_t reason, WindInfo*) {
    Call("HidenDie " + std::to_string(reason));
    return 0;
  };
  h.windo_painting = [](NativeHandle, RectAngle* out) {
    if (!wm.paints) return 0;
    out->top = wm.paint_top;
    out->left = wm.paint_left;
    SetPaintSource(wm.source);
    return 1;
  };
  h.carat_blink_chk = [](int32_t flag) { Call("Carat_Blink_Chk " + std::to_string(flag)); };
  h.prog_bar_scale = [](WindInfo*, int32_t width) {
    Call("ProgBarScale " + std::to_string(width));
    return wm.bar_scale;
  };
  h.sleep_counter = [] { return wm.sleepers; };
  h.delaying = [] { Call("Delaying"); };
  h.busy_title_step = [] { ++wm.busy_steps; };
  return h;
}

// A stack event record (permanent).
struct StackEvent : Event {
  StackEvent() { InitObjHeader(this, -kEventWords, kEventCode); }
};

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
  StackEvent e;
  if (NextEvent(&e, p) == 0) return {};
  return {e.what, e.value, e.data1, e.data2, e.sender};
}

class WinProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wm = WmCalls{};
    ResetGuiState();
    SetModifierWord(0);
    host::UseVirtualClock({2026, 3, 14, 6, 15, 9, 26, 0});
    ASSERT_NE(BindSystemProcess(), nullptr);
    ASSERT_TRUE(host::StartDisplay({}));
    ASSERT_NE(CreateMainWindow(), 0);
    UseDisplayNativeWindows();
    InstallWinProcHooks(RecordingHooks());
  }
  void TearDown() override {
    for (WindInfo* w : windows_) DeleteWindInfo(w);
    SetNativeWindows(nullptr);
    host::StopDisplay();
    host::UseRealClock();
    InstallWinProcHooks({});
    ResetGuiState();
    SetModifierWord(0);
    SetPaintSource({});
    while (TakeEvent(BindSystemProcess()).what != 0) {
    }
  }

  // A visible native window of the program's class whose client area is
  // width x height, and its record (kind 'Wind', owner `owner`, id `id`).
  WindInfo* FrameWindow(int32_t owner, int32_t id, int32_t width = 300, int32_t height = 200) {
    host::WindowParams params;
    params.class_name = ProgramName();
    params.text = "framework";
    params.style = host::kStyleOverlappedWindow | host::kStyleVisible;
    host::Rect frame = host::FrameRectForClient({100, 100, 100 + width, 100 + height}, params.style, false);
    params.x = frame.left;
    params.y = frame.top;
    params.width = frame.right - frame.left;
    params.height = frame.bottom - frame.top;
    host::WindowHandle handle = host::CreateWindow(params);
    EXPECT_NE(handle, 0);
    WindInfo* w = NewWindowRec(S("framework"), FourCC("Wind"), owner, handle, nullptr).Leak();
    w->id = id;
    windows_.push_back(w);
    return w;
  }

 private:
  std::vector<WindInfo*> windows_;
};

}  // namespace mox::testing
