// Sleeping a process for a number of milliseconds and posting an event to oneself after a delay.
#include "window/events/delays.h"

#include <atomic>

#include "host/system/clock.h"
#include "host/system/semaphores.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/named_locks.h"
#include "runtime/processes/process_events.h"
#include "runtime/processes/process_list.h"
#include "runtime/platform/window_manager_hooks.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModWindows;

constexpr int32_t kTickMs = 100;
constexpr int32_t kOneDelayed = 0x10000;

// Changed under " EvenLok"; the tick reads the counter without it.
std::atomic<int32_t> counter{0};
Event* delay_list = nullptr;

int32_t MonotonicNow() { return static_cast<int32_t>(static_cast<uint32_t>(host::MonotonicMillis())); }

// True when moment a comes after moment b on the wrapping 32-bit count.
bool After(int32_t a, int32_t b) { return WrapSub(a, b) > 0; }

void AddToCounterLocked(int32_t n) { counter.store(WrapAdd(counter.load(), n)); }

void WakeSleepers() {
  for (ProcessRec* p = ProcessListHead(); p != nullptr; p = p->next) {
    int32_t left = p->sleep_ms.load();
    if (left > kTickMs) {
      p->sleep_ms.store(left - kTickMs);
    } else if (left > 0) {
      p->sleep_ms.store(0);
      {
        LockGuard lock(NamedLock::kEvenLok);
        AddToCounterLocked(-1);
      }
      host::ReleaseSemaphore(p->reply_sem);
    }
  }
}

// Unlinks the head of the delayed list when it is due.
Event* TakeDue(int32_t now) {
  LockGuard lock(NamedLock::kEvenLok);
  Event* e = delay_list;
  if (e == nullptr || After(e->state, now)) return nullptr;
  delay_list = e->next;
  e->next = nullptr;
  AddToCounterLocked(kOneDelayed);
  return e;
}

}  // namespace

void Delay(int32_t ms) {
  Checkpoints cp("Delay", MOX_HERE);
  if (ms <= 0 || IsGuiThread() != 0) return;
  ProcessRec* me = CurrentProcess();
  if (me == nullptr) return;
  me->sleep_ms.store(ms);
  {
    LockGuard lock(NamedLock::kEvenLok);
    AddToCounterLocked(1);
  }
  host::WaitSemaphore(me->reply_sem, host::kWaitForever);
}

void DelayedEvt(int32_t what, int32_t value, int32_t data1, int32_t data2, int32_t delay) {
  Checkpoints cp("DelayedEvt", MOX_HERE);
  int32_t now = MonotonicNow();
  if (delay <= 0) {
    Async_Msg(0, what, value, data1, data2, CurrentProcess());
    return;
  }
  Ref<Event> e = NewEventRec();
  if (!e) return;
  e->what = what;
  e->value = value;
  e->data1 = data1;
  e->data2 = data2;
  e->sender = CurrentProcess();
  e->state = WrapAdd(now, delay);
  LockGuard lock(NamedLock::kEvenLok);
  Event** link = &delay_list;
  while (*link != nullptr && !After((*link)->state, e->state)) link = &(*link)->next;
  e->next = *link;
  *link = e.Leak();
  AddToCounterLocked(-kOneDelayed);
}

void Delaying() {
  Checkpoints cp("Delaying", MOX_HERE);
  int32_t now = MonotonicNow();
  WakeSleepers();
  if (counter.load() >= 0) return;
  Ref<Event> due = Ref<Event>::Adopt(TakeDue(now));
  if (!due) return;
  // Posting takes " EvenLok" itself. A process that has ended refuses it.
  SendProcEvent(due.get(), due->sender, due->sender, 0);
  due.Reset(MOX_HERE);
}

int32_t SleepDelayCounter() { return counter.load(); }

Event* DelayListHead() { return delay_list; }

}  // namespace mox
