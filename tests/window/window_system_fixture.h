// The fixture of the window-system tests: the test's thread is the GUI
// thread ('Sys!') with a headless display on the virtual clock (starting at
// `start` of the local day), the hidden main window with its 100 ms timer,
// and the window system's own routines installed (InstallWindowSystem).
#pragma once

#include <gtest/gtest.h>

#include "host/clock.h"
#include "host/display_timer.h"
#include "runtime/format_hooks.h"
#include "runtime/process_end.h"
#include "runtime/window_hooks.h"
#include "runtime/platform/window_manager_hooks.h"
#include "tests/platform/win_proc_support.h"
#include "window/system_inits.h"

namespace mox::testing {

class WindowSystemTest : public WinProcTest {
 protected:
  void SetUp() override {
    WinProcTest::SetUp();
    InstallWindowSystem();
  }
  void TearDown() override {
    InstallWindowHooks({});
    InstallFormatHooks({});
    InstallWindowManagerHooks({});
    InstallQuitProcess(nullptr);
    WinProcTest::TearDown();
  }

  // Advances the virtual clock tick by tick until done() holds or `most`
  // ticks have passed; the number of ticks it took.
  template <class Done>
  static int32_t TicksUntil(Done done, int32_t most) {
    for (int32_t n = 0; n < most; ++n) {
      if (done()) return n;
      host::AdvanceVirtualTime(100);
    }
    return done() ? most : -1;
  }
};

}  // namespace mox::testing
