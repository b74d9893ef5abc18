// The process record: a named thread with a four-character code, an event
// queue and two semaphores. Records are permanent class objects (kind 27),
// made once and never freed, so a pointer to one stays valid for the run.
#pragma once

#include <atomic>
#include <cstdint>

#include "host/system/semaphores.h"
#include "host/system/threads.h"
#include "runtime/objects/class_registry.h"
#include "runtime/objects/int32.h"
#include "runtime/text/strings.h"

namespace mox {

class Event;

constexpr int32_t kProcessKind = 27;
constexpr int32_t kProcessWords = 17;
constexpr int32_t kNoProcessCode = 0x20202020;  // four blanks: no process
constexpr int32_t kSysProcessCode = FourCC("Sys!");

extern const ClassBlock kProcessClassBlock;

class ProcessRec : public BaseObject {
 public:
  ProcessRec();

  // Slot 0 ends the process (ProcessEnd); slot 1 answers 0.
  int32_t FirstDataWord() override;
  int32_t ViaFirstSlot() override;

  // Ends the process: drains its queue (releasing every synchronous sender),
  // clears its code, then ends the program (main process, or the GUI
  // process) or the calling thread when it is the process's own thread.
  void ProcessEnd();

  // Data words 2..16. Words read by other threads without a lock are atomic.
  std::atomic<int32_t> code{0};              // 2: unique among live processes; 0 once ended
  ProcessRec* parent = nullptr;              // 3: the process that started it
  ProcessRec* next = nullptr;                // 4: next in the process list (set before the push)
  host::SemHandle event_sem = 0;             // 5: counts events waiting
  host::SemHandle reply_sem = 0;             // 6: reply to a synchronous send
  std::atomic<Event*> queue{nullptr};        // 7: head of the event queue (changed under " EvenLok")
  std::atomic<Str*> name{nullptr};           // 8: owned reference, cleared under " EvenLok"
  std::atomic<int32_t> sleep_ms{0};          // 9: remaining sleep time (Delay)
  std::atomic<int32_t> thread_id{0};         // 10: 0 while unbound
  std::atomic<host::ThreadHandle> thread{0}; // 11: 0 for a bound thread
  int32_t word12 = 0;                        // 12
  ObjectHeader* draw_window = nullptr;       // 13: current drawing window
  int32_t result_code = 0;                   // 14: last result code (SetErrCode)
  std::atomic<int32_t> awaited_level{0};     // 15: awaited modal level
  IntArray* trace = nullptr;                 // 16: checkpoint trace, made at the first push

  // Not a data word: the last event of the queue, so an append does not walk
  // the queue (changed under " EvenLok" with the head).
  Event* queue_tail = nullptr;
  // Not a data word: counts the synchronous events taken (state 1 to 2), so a
  // reply goes only to the event its replier took (under " EvenLok").
  uint32_t sync_takes = 0;
};

}  // namespace mox
