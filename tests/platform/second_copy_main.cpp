// The second running copy of the program in the locks test: it starts while
// the first copy holds all eight named locks and has events waiting for its
// process, and must neither share nor wait on any of them.
//   second_copy PROCESS-NAME
// Exit status 0 when nothing is shared; otherwise the number of the check
// that failed.
#include <string>

#include "host/semaphores.h"
#include "runtime/named_locks.h"
#include "runtime/process_events.h"
#include "runtime/process_start.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string name = argv[1];
  // The first copy's process semaphores are not here.
  if (host::OpenSemaphore(name) != 0 || host::OpenSemaphore(name + " +") != 0) return 3;
  // Fresh locks of this copy: free, and taken without waiting on the first copy.
  for (int32_t i = 0; i < mox::kNamedLockCount; ++i) {
    auto lock = static_cast<mox::NamedLock>(i);
    if (host::SemaphoreCount(mox::LockHandle(lock)) != 1) return 10 + i;
    mox::TakeLock(lock);
  }
  for (int32_t i = 0; i < mox::kNamedLockCount; ++i) mox::ReleaseLock(static_cast<mox::NamedLock>(i));
  // A process of the same name has no events: the first copy's posts went
  // to the first copy only.
  const std::string bound = " " + name;
  mox::ProcessRec* p = mox::StartProcess(mox::MakeStr(bound.data(), static_cast<int32_t>(bound.size()), 0), 0, 0);
  if (p == nullptr) return 4;
  if (host::SemaphoreCount(p->event_sem) != 0) return 5;
  mox::Event rec;
  rec.what = 0x20202020;
  if (mox::NextEvent(&rec, nullptr) != 0) return 6;
  return 0;
}
