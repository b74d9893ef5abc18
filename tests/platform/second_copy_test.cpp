// A second running copy of the program neither shares nor waits on the
// first copy's named locks and process semaphores.
#include <gtest/gtest.h>

#include "child_program.h"
#include "runtime/named_locks.h"
#include "runtime/process_events.h"
#include "tests/runtime/process_test_support.h"
#include "tests/runtime/string_test_support.h"

namespace mox {
namespace {

TEST(SecondCopy, DoesNotShareOrWaitOnTheFirstCopysLocks) {
  testing::IdleProcess twin("Twin");
  Event e;
  for (int32_t i = 0; i < 3; ++i) SendProcEvent(&e, twin.get(), nullptr, 0);
  ASSERT_EQ(host::SemaphoreCount(twin.get()->event_sem), 3);
  for (int32_t i = 0; i < kNamedLockCount; ++i) TakeLock(static_cast<NamedLock>(i));
  int status;
  {
    testing::ChildProgram copy(MOXC_SECOND_COPY, {testing::Text(twin.get()->name)});
    status = copy.Wait();
  }
  for (int32_t i = 0; i < kNamedLockCount; ++i) ReleaseLock(static_cast<NamedLock>(i));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(host::SemaphoreCount(twin.get()->event_sem), 3);  // its events are still its own
}

}  // namespace
}  // namespace mox
