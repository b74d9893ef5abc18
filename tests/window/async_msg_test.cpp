/*
 * Sends messages with Async_Msg and PostEvent and reads the queues to see which process got them
 * and who is named as the sender. Without a target, AutoDestin8 chooses the owner of the window,
 * or the calling process when there is no such window or owner. The fixture installs the message
 * hook before each test and empties the system process's queue after it.
 */
#include "window/requests/async_msg.h"

#include <gtest/gtest.h>

#include "runtime/processes/event.h"
#include "runtime/platform/window_list.h"
#include "runtime/processes/process_events.h"
#include "tests/runtime/process_test_support.h"

namespace mox {
namespace {

using testing::IdleProcess;

// The next event of the process's queue, taken without waiting.
struct Taken {
  bool got = false;
  Event e;
  explicit Taken(ProcessRec* p) {
    // The event is a plain member and not a counted object, so its header is written by hand
    // before NextEvent gets it.
    InitObjHeader(&e, -kEventWords, kEventCode);
    got = NextEvent(&e, p) != 0;
  }
};

class AsyncMsg : public ::testing::Test {
 protected:
  void SetUp() override { InstallWindowManagerHooks({&RoutedAsyncMsg, nullptr, nullptr}); }
  void TearDown() override {
    InstallWindowManagerHooks({});
    // Each pass takes one event and the loop ends at the first miss. An event left here would be
    // read by the next test, as the system process is shared.
    while (Taken(testing::BindSystemProcess()).got) {
    }
  }
};

TEST_F(AsyncMsg, AGivenTargetGetsACopyFromTheSystemOrTheCaller) {
  IdleProcess target("Target");
  // The arguments after the code arrive as value, data1 and data2, here 1, 2 and 3.
  Async_Msg(1, FourCC("Clik"), 1, 2, 3, target.get());
  PostEvent(FourCC("KeyC"), 4, 5, 6, target.get());
  Taken first(target.get());
  ASSERT_TRUE(first.got);
  EXPECT_EQ(first.e.what, FourCC("Clik"));
  EXPECT_EQ(first.e.value, 1);
  EXPECT_EQ(first.e.data1, 2);
  EXPECT_EQ(first.e.data2, 3);
  EXPECT_EQ(first.e.sender, SysProcess());
  Taken second(target.get());
  ASSERT_TRUE(second.got);
  EXPECT_EQ(second.e.what, FourCC("KeyC"));
  EXPECT_EQ(second.e.sender, CurrentProcess());  // the test's thread is 'Sys!' as well
  EXPECT_FALSE(Taken(target.get()).got);
}

TEST_F(AsyncMsg, WithoutATargetTheWindowsOwnerElseTheCaller) {
  IdleProcess owner("Owner", FourCC("Ow01"));
  WindInfo* w = NewWindowRec(nullptr, FourCC("Wind"), FourCC("Ow01"), 77, nullptr).Leak();
  w->id = FourCC("w042");
  EXPECT_EQ(AutoDestin8(FourCC("SizW"), WindowIdRef(FourCC("w042"))), owner.get());
  EXPECT_EQ(AutoDestin8(FourCC("SizW"), w), owner.get());
  EXPECT_EQ(AutoDestin8(FourCC("SizW"), WindowIdRef(FourCC("w043"))), CurrentProcess());
  // With no target, the last number before it, which arrives as data2, is taken as the window's
  // id.
  Async_Msg(1, FourCC("SizW"), 0, 9, FourCC("w042"), nullptr);
  Taken at_owner(owner.get());
  ASSERT_TRUE(at_owner.got);
  EXPECT_EQ(at_owner.e.data1, 9);
  // An id that names no live window: the calling process.
  Async_Msg(1, FourCC("SizW"), 0, 8, FourCC("w043"), nullptr);
  Taken at_caller(CurrentProcess());
  ASSERT_TRUE(at_caller.got);
  EXPECT_EQ(at_caller.e.data1, 8);
  // A window whose owner process is gone: the caller too.
  w->owner_code = FourCC("Gone");
  EXPECT_EQ(AutoDestin8(FourCC("SizW"), w), CurrentProcess());
  DeleteWindInfo(w);
}

}  // namespace
}  // namespace mox
