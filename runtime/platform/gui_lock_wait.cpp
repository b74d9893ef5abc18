/*
 * On the display thread, alternates 5 ms waits on the lock's semaphore with message pumping until
 * the wait succeeds; other threads block in TakeLock.
 */
#include "runtime/platform/gui_lock_wait.h"

#include "host/display/display.h"
#include "host/system/semaphores.h"

namespace mox {
namespace {

constexpr int32_t kStepMs = 5;

}  // namespace

void TakeLockDispatching(NamedLock lock) {
  if (!host::IsDisplayThread()) {
    TakeLock(lock);
    return;
  }
  host::SemHandle handle = LockHandle(lock);
  while (host::WaitSemaphore(handle, kStepMs) != host::WaitResult::kSignaled) host::PumpPendingMessages();
}

}  // namespace mox
