// A second running copy of the program neither shares nor waits on the
// first copy's named locks and process semaphores: moxc, started while this
// copy holds all eight locks and has events waiting for a process, runs its
// whole start-up (which takes the locks to start its processes and write its
// log) and ends by itself (with status 1: it is given no grammar). Shared
// locks would keep it waiting until the child is taken as hanging.
#include <gtest/gtest.h>

#include "child_program.h"
#include "runtime/processes/named_locks.h"
#include "runtime/processes/process_events.h"
#include "tests/host/temp_folder.h"
#include "tests/runtime/process_test_support.h"

namespace mox {
namespace {

TEST(SecondCopy, DoesNotShareOrWaitOnTheFirstCopysLocks) {
  testing::IdleProcess twin("Twin");
  Event e;
  for (int32_t i = 0; i < 3; ++i) SendProcEvent(&e, twin.get(), nullptr, 0);
  ASSERT_EQ(host::SemaphoreCount(twin.get()->event_sem), 3);
  TempFolder logs;
  for (int32_t i = 0; i < kNamedLockCount; ++i) TakeLock(static_cast<NamedLock>(i));
  int status;
  {
    testing::ChildProgram copy(MOXC_PROGRAM, {"--log-dir", logs.path()});
    status = copy.Wait();
  }
  for (int32_t i = 0; i < kNamedLockCount; ++i) ReleaseLock(static_cast<NamedLock>(i));
  EXPECT_EQ(status, 2);  // it ends by itself: no grammar chosen, nothing compiled
  std::string log = ReadText(logs / "DebugLog.txt");
  EXPECT_NE(log.find("*** NEW MOX2V2m14 = MOX2"), std::string::npos) << log;  // its own process started
  EXPECT_NE(log.find("--- Quit --- "), std::string::npos) << log;
  EXPECT_EQ(host::SemaphoreCount(twin.get()->event_sem), 3);  // its events are still its own
}

}  // namespace
}  // namespace mox
