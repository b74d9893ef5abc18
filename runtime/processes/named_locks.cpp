// The eight named locks.
#include "runtime/processes/named_locks.h"

#include <mutex>

namespace mox {
namespace {

// Creates the semaphores once, on first use from any thread, and finds each by its enum value, so
// these names must stay in the order of NamedLock.
constexpr const char* kNames[kNamedLockCount] = {" MoveOK",   " StrnLok", " ResFiLok", " DebugLok",
                                                 " PanicLok", " EvenLok", " GooLok",   " UserLok"};
// The maximum lets the count rise above 1, so each release must match one take; a thread taking a
// lock it already holds waits on itself.
constexpr int32_t kLockMaximum = 0xfffff;

host::SemHandle handles[kNamedLockCount];
std::once_flag created;

}  // namespace

const char* NamedLockName(NamedLock lock) { return kNames[static_cast<int32_t>(lock)]; }

void CreateNamedLocks() {
  std::call_once(created, [] {
    for (int32_t i = 0; i < kNamedLockCount; ++i) handles[i] = host::CreateSemaphore(kNames[i], 1, kLockMaximum);
  });
}

host::SemHandle LockHandle(NamedLock lock) {
  CreateNamedLocks();
  return handles[static_cast<int32_t>(lock)];
}

void TakeLock(NamedLock lock) { host::WaitSemaphore(LockHandle(lock), host::kWaitForever); }

void ReleaseLock(NamedLock lock) { host::ReleaseSemaphore(LockHandle(lock), 1, nullptr); }

}  // namespace mox
