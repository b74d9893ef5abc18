// Event records: what a process sends another.
#include "runtime/processes/event.h"

#include "runtime/processes/named_locks.h"
#include "runtime/processes/process_list.h"
#include "runtime/processes/process_rec.h"

namespace mox {
namespace {

// Moves event records through a process's queue, a list linked by next and changed under "
// EvenLok". Post appends at the tail and then raises the process's event semaphore, and
// DequeueEvent takes from the head. An asynchronous record leaves the queue when taken, while a
// synchronous one keeps its place until a reply, or a later take, unlinks it and its sender's
// reply semaphore is released.
ClassRegistration<Event> RegEventRec;

bool IsFill(const Event* p) {
  auto v = reinterpret_cast<uintptr_t>(p);
  return v == 0xccccccccu || v == static_cast<uintptr_t>(0xccccccccccccccccull);
}

}  // namespace

void UnlinkHead(ProcessRec* process, Event* e) {
  Event* rest = CheckEventPtr(e->next);
  process->queue.store(rest);
  // A tail left on the removed record would make the next Post to a queue that is not empty link
  // behind a record no longer in it.
  if (rest == nullptr) process->queue_tail = nullptr;
  e->next = nullptr;
}

const ClassBlock kEventClassBlock{&kRootClassBlock};

Event::Event() { BecomeClass(kEventWords, kEventCode, &kEventClassBlock); }

int32_t Event::State() { return state; }

bool Event::Post(ProcessRec* process, int32_t sync) {
  if (!IsLiveProcess(process)) return false;
  {
    LockGuard lock(NamedLock::kEvenLok);
    // Checked again under the lock: an ending process clears its code under it.
    if (process->code.load() == 0) return false;
    next = nullptr;
    state = sync & 1;
    if (process->queue.load() == nullptr) {
      process->queue.store(this);
    } else {
      process->queue_tail->next = this;
    }
    process->queue_tail = this;
  }
  // Once the lock is dropped the receiver may take and release this record, so nothing of it is
  // touched from here on.
  host::ReleaseSemaphore(process->event_sem);
  return true;
}

Ref<Event> NewEventRec() { return Ref<Event>::Adopt(NewClassObj<Event>()); }

void DeleteEvent(ObjectHeader* event) { TypedDeleter<Event>(event); }

Event* CheckEventPtr(Event* p) { return IsNullRef(p) || IsFill(p) ? nullptr : p; }

void CopyEventWords(Event* dst, const Event* src) {
  dst->what = src->what;
  dst->value = src->value;
  dst->data1 = src->data1;
  dst->data2 = src->data2;
  dst->sender = src->sender;
}

void CheckEventRec(Event* record) {
  if (IsNullRef(record)) return;
  if (record->Kind() == kEventCode && record->state <= kEventReplied) return;
  InitObjHeader(record, kEventWords, kEventCode);
  record->next = nullptr;
}

Event* DequeueEvent(ProcessRec* process, Event* copy, uint32_t* take) {
  if (!IsLiveProcess(process)) return nullptr;
  ProcessRec* unreplied_sender = nullptr;
  Event* e;
  {
    LockGuard lock(NamedLock::kEvenLok);
    e = CheckEventPtr(process->queue.load());
    // A synchronous event taken before, whose reply another call of the
    // receiver's did not give, is unlinked as replied: its sender is woken
    // with its record unchanged, never left waiting.
    if (e != nullptr && e->state == kEventSyncTaken) {
      UnlinkHead(process, e);
      e->state = kEventReplied;
      // Read under the lock, because the record belongs to its sender again once that sender is
      // woken.
      unreplied_sender = e->sender;
      e = CheckEventPtr(process->queue.load());
    }
    if (e != nullptr) {
      if (e->state != kEventSyncNew) UnlinkHead(process, e);
      if (e->state > 0) ++e->state;
      // The count tells two takes of the same record apart: a caller whose remembered take differs
      // from sync_takes knows that its event is no longer the one at the head.
      if (e->state == kEventSyncTaken) ++process->sync_takes;
      if (take != nullptr) *take = process->sync_takes;
      if (copy != nullptr) {
        CopyEventWords(copy, e);
        copy->state = e->state;
      }
    }
  }
  if (unreplied_sender != nullptr && IsProcess(unreplied_sender) != 0) host::ReleaseSemaphore(unreplied_sender->reply_sem);
  return e;
}

}  // namespace mox
