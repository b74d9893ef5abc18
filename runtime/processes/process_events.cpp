// Sending events between processes and taking them.
#include "runtime/processes/process_events.h"

#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_time.h"
#include "runtime/processes/modal_level.h"
#include "runtime/processes/named_locks.h"
#include "runtime/processes/pending_exchange.h"
#include "runtime/processes/process_list.h"
#include "runtime/trace/trace.h"
#include "runtime/hooks/window_hooks.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;

constexpr int32_t kQuietEventsBit = 3;  // system flag: no event lines
constexpr int32_t kVerboseLogBit = 20;  // system flag: verbose log

// Log switches of the system flag word, read without " EvenLok".
bool SysFlag(int32_t bit) { return (SysFlags() & ShiftLeft(1, bit)) != 0; }
bool VerboseLog() { return SysFlag(kVerboseLogBit); }

Ref<Str> Lit(const char* text) { return MakeStr(text, 0, static_cast<uint32_t>(MOX_HERE)); }

// "--Post" with the sender's top four checkpoints, the last with the time.
void LogPost(const Event* e, const ProcessRec* target, const ProcessRec* sender, int32_t sync) {
  LogLine("--Post ")
      .Int(ProcessCode(sender))
      .Text(" > ")
      .Int(ProcessCode(target))
      .Text(sync != 0 ? " W " : "  ")
      .Int(e->what)
      .Text(", ")
      .Int(e->value)
      .Text(", ")
      .Int(e->data1)
      .Text(", ")
      .Int(e->data2)
      .Text(TraceLine(Lit("\n  -- "), 19))
      .Text(TraceLine(Lit(" "), 18))
      .Text(TraceLine(Lit(" "), 17))
      .Text(TraceLine(Lit(" "), -16))
      .Write();
}

void LogGetEv(const Event* e, const ProcessRec* p) {
  LogLine("--GetEv ")
      .Int(ProcessCode(p))
      .Text(" < ")
      .Int(ProcessCode(e->sender))
      .Text(" ")
      .Int(e->what)
      .Text(" ")
      .Int(e->value)
      .Text(", ")
      .Int(e->data1)
      .Text(", ")
      .Int(e->data2)
      .Text(" -- ")
      .Int(e->state)
      .Text("+")
      .Int(p->awaited_level.load())
      .Text(" #")
      .Int(ModalLevel())
      .Text(LogTimeStamp())
      .Write();
}

bool QueueEmpty(const ProcessRec* p) { return CheckEventPtr(p->queue.load()) == nullptr; }

// The synchronous event this thread took last: its process, the record and
// the process's count of synchronous takes then.
struct OwnTake {
  const ProcessRec* process = nullptr;
  const Event* event = nullptr;
  uint32_t take = 0;
};
thread_local OwnTake own_take;

// Unlinks the head when it is a synchronous event taken earlier (state 2 to
// 3). mine tells whether it is the one this thread took, with no other take
// since (another thread ending the process may have replied to that one and
// taken the next).
Event* TakeRepliedHead(ProcessRec* p, bool* mine) {
  LockGuard lock(NamedLock::kEvenLok);
  Event* e = CheckEventPtr(p->queue.load());
  if (e == nullptr || e->state != kEventSyncTaken) return nullptr;
  *mine = own_take.process == p && own_take.event == e && own_take.take == p->sync_takes;
  UnlinkHead(p, e);
  e->state = kEventReplied;
  return e;
}

// Replies to the synchronous event the process took at its last call: the
// record's words go back to the sender, who is woken. An event some other
// call took is let go with its words unchanged.
void ReplyToTaken(Event* record, ProcessRec* p) {
  bool mine = false;
  Event* e = TakeRepliedHead(p, &mine);
  if (own_take.process == p) own_take = OwnTake{};
  if (e == nullptr) return;
  ProcessRec* sender = e->sender;
  // A blocked sender is always woken, even one that has ended meanwhile.
  if (IsProcess(sender) == 0) return;
  if (mine && !IsNullRef(record)) {
    CopyEventWords(e, record);
    e->sender = sender;
  }
  host::ReleaseSemaphore(sender->reply_sem);  // e belongs to the sender from here on
}

// Asynchronous events that advance a pending exchange.
void AdvanceModalLevel(const ProcessRec* p, int32_t what) {
  int32_t awaited = p->awaited_level.load();
  int32_t level = ModalLevel();
  if (awaited == 2 && level == 1 && what == FourCC("Drag")) {
    StoreModalLevel(2);
  } else if (awaited == 5 && level == 4 &&
             (what == FourCC("Drop") || (what | 0x20202020) == FourCC("drtr"))) {
    StoreModalLevel(5);
  }
}

}  // namespace

void SendProcEvent(Event* event, ProcessRec* target, ProcessRec* sender, int32_t sync) {
  Checkpoints cp("SendProcEvent", MOX_HERE);
  if (IsNullRef(event) || !IsLiveProcess(target) || IsNullRef(target->name.load())) return;
  ProcessRec* me = CurrentProcess();
  if (IsNullRef(sender)) {
    sender = me;
  } else if (!IsLiveProcess(sender)) {
    return;
  }
  if (sync != 0 && (IsNullRef(sender) || sender != me || target == sender)) return;
  Event* queued = event;
  Ref<Event> copy;
  if (sync == 0) {
    copy = NewEventRec();
    if (!copy) return;
    CopyEventWords(copy.get(), event);
    queued = copy.get();
  }
  if (DebugLogOpen() && !SysFlag(kQuietEventsBit)) LogPost(queued, target, sender, sync);
  queued->sender = sender;
  if (!queued->Post(target, sync)) return;  // a refused copy is released with `copy`
  if (sync == 0) {
    (void)copy.Leak();  // the queue holds the copy's reference now
    return;
  }
  host::WaitSemaphore(sender->reply_sem, host::kWaitForever);
}

int32_t NextEvent(Event* record, ProcessRec* process) {
  if (IsNullRef(record) && IsNullRef(process)) return 0;
  bool blank = !IsNullRef(record) && record->what == kNoProcessCode && IsNullRef(record->sender);
  bool polling = !IsNullRef(process);
  if (!polling) process = CurrentProcess();
  if (!IsLiveProcess(process)) return 0;
  if (ModalLevel() != 0 || process->awaited_level.load() != 0) Clean_Unpend(process);
  if ((polling || blank) && QueueEmpty(process)) {
    if (blank) record->sender = CurrentProcess();
    return 0;
  }
  ReplyToTaken(record, process);
  // The words of the event taken, read under the lock: a synchronous event
  // may be replied to by an end of the process on another thread, and then
  // belongs to its sender again.
  Event taken;
  InitObjHeader(&taken, -kEventWords, kEventCode);  // a stack record: permanent
  Event* e = nullptr;
  uint32_t take = 0;
  for (;;) {
    if (!polling) {
      host::WaitSemaphore(process->event_sem, host::kWaitForever);
      if (process->code.load() == 0) return 0;  // ended while waiting
    } else if (QueueEmpty(process)) {
      return 0;
    }
    e = DequeueEvent(process, &taken, &take);
    if (e != nullptr) break;
    if (polling) return 0;
  }
  if (!IsNullRef(record)) CopyEventWords(record, &taken);
  if (DebugLogOpen() && (VerboseLog() || ModalLevel() != 0 || process->awaited_level.load() != 0)) {
    LogGetEv(&taken, process);
  }
  if (taken.state != kEventAsync) {
    own_take = OwnTake{process, e, take};
    return 1;  // stays queued until the reply
  }
  AdvanceModalLevel(process, taken.what);
  ReleaseObj(e, MOX_HERE);
  return 1;
}

}  // namespace mox
