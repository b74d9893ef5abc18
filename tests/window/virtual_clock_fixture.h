// The window-system fixture on the virtual clock: the local day starts at
// `Start()`, the monotonic count at 0, and the main window's 100 ms timer
// ticks only when a test advances the clock (host::AdvanceVirtualTime).
#pragma once

#include "host/system/clock.h"
#include "host/display/display_timer.h"
#include "runtime/processes/event.h"
#include "window_fixture.h"

namespace mox::testing {

class VirtualClockTest : public WindowSystemTest {
 protected:
  void SetUp() override {
    host::UseVirtualClock({2026, 3, 14, 6, 15, 9, 26, 0});
    WindowSystemTest::SetUp();
  }
};

// A permanent event record on the stack.
struct StackEvent : Event {
  StackEvent() { InitObjHeader(this, -kEventWords, kEventCode); }
};

}  // namespace mox::testing
