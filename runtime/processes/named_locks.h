// The eight named locks: counting semaphores of count 1 used for mutual
// exclusion, private to this running copy of the program.
#pragma once

#include <cstdint>

#include "host/system/semaphores.h"

namespace mox {

// In the order of creation.
enum class NamedLock : int32_t {
  kMoveOK,
  kStrnLok,
  kResFiLok,
  kDebugLok,
  kPanicLok,
  kEvenLok,
  kGooLok,
  kUserLok,
};
constexpr int32_t kNamedLockCount = 8;

// " MoveOK", " StrnLok", ...
const char* NamedLockName(NamedLock lock);

// Creates all eight locks in order (initial count 1, maximum 0xfffff) the
// first time any of them is needed.
void CreateNamedLocks();

host::SemHandle LockHandle(NamedLock lock);

void TakeLock(NamedLock lock);     // waits without time-out
void ReleaseLock(NamedLock lock);  // releases by one

// Holds a named lock for a scope.
class LockGuard {
 public:
  explicit LockGuard(NamedLock lock) : lock_(lock) { TakeLock(lock_); }
  ~LockGuard() { ReleaseLock(lock_); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;

 private:
  NamedLock lock_;
};

}  // namespace mox
