/*
 * Checks the named locks and their trace against live host semaphores: the locks have consecutive
 * handles in enum order, and a traced wait or release changes both the semaphore count and a
 * shared nibble history.
 */
#include "runtime/processes/named_locks.h"

#include <gtest/gtest.h>

#include <string>

#include "host/system/semaphores.h"
#include "runtime/trace/lock_trace.h"

namespace mox {
namespace {

TEST(NamedLocks, AreMadeInOrderWithCountOne) {
  const char* names[kNamedLockCount] = {" MoveOK",   " StrnLok", " ResFiLok", " DebugLok",
                                        " PanicLok", " EvenLok", " GooLok",   " UserLok"};
  host::SemHandle first = LockHandle(NamedLock::kMoveOK);
  for (int32_t i = 0; i < kNamedLockCount; ++i) {
    auto lock = static_cast<NamedLock>(i);
    SCOPED_TRACE(names[i]);
    EXPECT_STREQ(NamedLockName(lock), names[i]);
    EXPECT_EQ(LockHandle(lock), first + i);
    EXPECT_EQ(host::SemaphoreName(LockHandle(lock)), names[i]);
    EXPECT_EQ(host::SemaphoreCount(LockHandle(lock)), 1);
  }
}

TEST(LockTrace, RecordsWaitsAndReleasesByNibble) {
  // The held total is shared by the whole process, so the test compares against its value at the
  // start.
  int32_t before = TracedLocksHeld();
  TracedWait(NamedLock::kResFiLok, 3);
  EXPECT_EQ(LockHistory() & 0xF, 0xB);  // op + 8
  EXPECT_EQ(TracedLocksHeld(), before + 1);
  EXPECT_EQ(host::SemaphoreCount(LockHandle(NamedLock::kResFiLok)), 0);
  TracedWait(NamedLock::kUserLok, 1);
  TracedRelease(NamedLock::kUserLok, 1);
  TracedRelease(NamedLock::kResFiLok, 3);
  // A wait adds op + 8 and a release adds op alone: wait 3, wait 1, release 1, release 3 give B,
  // 9, 1, 3.
  EXPECT_EQ(LockHistory() & 0xFFFF, 0xB913);  // newest in the low bits
  EXPECT_EQ(TracedLocksHeld(), before);
  EXPECT_EQ(host::SemaphoreCount(LockHandle(NamedLock::kResFiLok)), 1);
}

}  // namespace
}  // namespace mox
