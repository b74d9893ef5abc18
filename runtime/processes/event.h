// Event records: what a process sends another. An asynchronous send queues a
// copy; a synchronous one queues the sender's own record by reference and
// waits until the receiver has replied into it.
#pragma once

#include <cstdint>

#include "runtime/objects/class_registry.h"
#include "runtime/objects/ref.h"

namespace mox {

class ProcessRec;

constexpr int32_t kEventCode = 9;
constexpr int32_t kEventWords = 9;

// States while queued.
enum : int32_t {
  kEventAsync = 0,     // an asynchronous copy
  kEventSyncNew = 1,   // synchronous, not taken yet
  kEventSyncTaken = 2, // taken, the sender awaits the reply
  kEventReplied = 3,   // replied, unlinked, the sender woken
};

extern const ClassBlock kEventClassBlock;

class Event : public BaseObject {
 public:
  Event();  // InitEvent

  // Slot 2: the state word.
  virtual int32_t State();
  // Slot 3: appends the event to the process's queue (state = sync & 1) and
  // wakes the process. Nothing for a process that is not live; the answer
  // says whether the event was queued.
  virtual bool Post(ProcessRec* process, int32_t sync);

  int32_t what = 0;              // 2: a four-character code
  int32_t value = 0;             // 3: also the answer of a synchronous send
  int32_t data1 = 0;             // 4
  int32_t data2 = 0;             // 5
  ProcessRec* sender = nullptr;  // 6
  Event* next = nullptr;         // 7: the next record of a queue or list
  int32_t state = 0;             // 8: the state while queued; the due time while delayed
};

// A new event record (count 1), or null when memory runs out.
Ref<Event> NewEventRec();

// The typed deleter of event records.
void DeleteEvent(ObjectHeader* event);

// p, or null when p is the fill of uninitialised memory (0xcccccccc) or a
// small value. Every queue link read goes through it.
Event* CheckEventPtr(Event* p);

// Copies what, value, data1, data2 and sender.
void CopyEventWords(Event* dst, const Event* src);

// Re-makes the record an event unless it is one in a known state; clears its
// next link then.
void CheckEventRec(Event* record);

// Takes the head e off the process's queue; the caller holds " EvenLok".
void UnlinkHead(ProcessRec* process, Event* e);

// The head of the process's queue, or null (also for a process that is not
// live). A synchronous event stays at the head when first taken (state 1 to
// 2); any other event is unlinked. A synchronous event met again (state 2:
// its reply was not given) is unlinked as replied (state 3), its sender
// woken, and the next event taken. With copy given, the words of the event
// taken and its new state go into copy under the lock: a synchronous event
// belongs to its sender, who may go on once it is replied, so a caller reads
// it only through copy. take gets the process's count of synchronous takes
// after this one.
Event* DequeueEvent(ProcessRec* process, Event* copy = nullptr, uint32_t* take = nullptr);

}  // namespace mox
