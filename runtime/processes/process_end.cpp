// Ending processes.
#include "runtime/processes/process_end.h"

#include <atomic>

#include "host/system/threads.h"
#include "runtime/processes/event.h"
#include "runtime/processes/named_locks.h"
#include "runtime/processes/process_events.h"
#include "runtime/processes/process_list.h"
#include "runtime/processes/program_end.h"
#include "runtime/trace/run_status.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;

void EndAlone(ProcessRec* process) {
  if (IsNullRef(process)) process = CurrentProcess();
  if (!IsNullRef(process)) process->FirstDataWord();
}

std::atomic<QuitProcessRoutine> quit_routine{&EndAlone};

// Clears the code under " EvenLok", so nothing is queued any more, and lets
// go of what arrived after the drain: copies are released, synchronous
// senders woken with their records unchanged.
void CloseQueue(ProcessRec* p) {
  Event* rest;
  {
    LockGuard lock(NamedLock::kEvenLok);
    p->code.store(0);
    rest = CheckEventPtr(p->queue.load());
    p->queue.store(nullptr);
    p->queue_tail = nullptr;
  }
  while (rest != nullptr) {
    Event* e = rest;
    rest = CheckEventPtr(e->next);
    e->next = nullptr;
    if (e->state == kEventAsync) {
      ReleaseObj(e, MOX_HERE);
      continue;
    }
    ProcessRec* sender = e->sender;
    e->state = kEventReplied;
    if (IsProcess(sender) != 0) host::ReleaseSemaphore(sender->reply_sem);
  }
}

}  // namespace

void InstallQuitProcess(QuitProcessRoutine routine) { quit_routine.store(routine != nullptr ? routine : &EndAlone); }

void Quit_Process(ProcessRec* process) { quit_routine.load()(process); }

void ProcessRec::ProcessEnd() {
  if (code.load() == 0) return;
  while (NextEvent(nullptr, this) != 0) {
  }
  CloseQueue(this);
  if (this == MainProcess()) {
    SetMainProcess(nullptr);
    EndProgram(RunExitStatus());
  }
  // Without its GUI process the program cannot go on: the application would
  // wait for ever on its requests.
  if (GuiThreadId() != 0 && thread_id.load() == GuiThreadId()) {
    SetRunFailed();
    EndProgram(1);
  }
  if (thread_id.load() == host::CurrentThreadId()) {
    if (host::IsCreatedThread()) host::EndCurrentThread();
    EndProgram(RunExitStatus());  // the program's own first thread ends only with the program
  }
  // Ended from another thread: wake the process if it waits for an event;
  // its NextEvent then answers 0.
  host::ReleaseSemaphore(event_sem);
}

}  // namespace mox
