// Starting processes.
#include "runtime/processes/process_start.h"

#include <cstddef>
#include <string>

#include "host/system/threads.h"
#include "runtime/objects/ch4_codes.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/err_code.h"
#include "runtime/hooks/front_end_hooks.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_time.h"
#include "runtime/processes/named_locks.h"
#include "runtime/processes/process_list.h"
#include "runtime/processes/start_gate.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_concat.h"
#include "runtime/trace/trace.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;
constexpr int32_t kSemMaximum = 0xfffff;
// A process thread runs a compile, which nests up to 9999 nonterminals (the
// runaway guard): its stack is large enough for that with a wide margin.
constexpr std::size_t kProcessStackBytes = std::size_t{256} << 20;

int32_t code_counter = 0;  // under " EvenLok"

bool CodeInUse(int32_t code) { return FindProcessByCode(code) != nullptr; }

int32_t ChooseCode(int32_t code) {
  if (code <= kNoProcessCode) {
    code_counter = IncCh4(code_counter);
    while (CodeInUse(code_counter)) code_counter = IncCh4(code_counter);
    return code_counter;
  }
  while (CodeInUse(code)) code = IncCh4(code);
  return code;
}

// A semaphore of this running copy under the name; a second one of a name
// already used (a name freed by an ended process) is made without a name, so
// two processes never share one.
host::SemHandle NewSemaphore(const std::string& name) {
  bool taken = host::OpenSemaphore(name) != 0;
  return host::CreateSemaphore(taken ? std::string() : name, 0, kSemMaximum);
}

std::string NameText(const Str* name) {
  return name == nullptr ? std::string() : std::string(name->Chars(), name->Length());
}

bool BindsOrUnbound(const Str* name) { return name == nullptr || static_cast<signed char>(name->Chars()[0]) <= ' '; }

void CloseSemaphores(const ProcessRec* p) {
  host::CloseSemaphore(p->event_sem);
  host::CloseSemaphore(p->reply_sem);
}

// At the end of a process's own thread: once the process has ended nobody
// waits on its semaphores any more (a late release through their handles
// does nothing), so the host's table gets them back.
struct FreeWhenEnded {
  explicit FreeWhenEnded(const ProcessRec* record) : p(record) {}
  const ProcessRec* p;
  FreeWhenEnded(const FreeWhenEnded&) = delete;
  FreeWhenEnded& operator=(const FreeWhenEnded&) = delete;
  ~FreeWhenEnded() {
    if (p->code.load() == 0) CloseSemaphores(p);
  }
};

// Builds the record and pushes it, all under " EvenLok", so two starts never
// choose the same code. A non-zero thread id binds the record to it.
ProcessRec* MakeRecord(Ref<Str> name, int32_t code, int32_t bound_thread) {
  LockGuard lock(NamedLock::kEvenLok);
  if (ProcessListHead() != nullptr && BindsOrUnbound(name.get())) return nullptr;
  ProcessRec* p = NewClassObj<ProcessRec>();
  if (p == nullptr) return nullptr;
  code = ChooseCode(code);
  if (!name) name = MakeStr("??", 2, static_cast<uint32_t>(MOX_HERE));
  if (FindProcessByNameLocked(name.get()) != nullptr) {
    name = StrCat(static_cast<uint32_t>(MOX_HERE), StrCatText(static_cast<uint32_t>(MOX_HERE), std::move(name), " "),
                  CodeToStr(code));
  }
  std::string text = NameText(name.get());
  p->event_sem = NewSemaphore(text);
  p->reply_sem = NewSemaphore(text + " +");
  if (p->event_sem == 0 || p->reply_sem == 0) {  // a record without them could never wait
    CloseSemaphores(p);
    TypedDeleter<ProcessRec>(p);
    return nullptr;
  }
  p->name.store(name.Leak());
  p->code.store(code);
  if (bound_thread != 0) p->thread_id.store(bound_thread);
  PushProcessLocked(p);
  return p;
}

// The calling thread's checkpoints and result codes go into the record.
void BindToThread(ProcessRec* p) {
  BindTraceSlot(&p->trace);
  SetErrCodeSlot(&p->result_code);
}

// A new thread for the process, started suspended at the start routine and
// then resumed; it runs the routine once the start-up is through, under a
// catch-all, so a failure in it is reported and quits the process, and gives
// back the process's semaphores when it ends with the process. False when
// the system refuses the thread (the record ends).
bool StartThread(ProcessRec* p, ThreadStartFn start) {
  p->parent = CurrentProcess();
  host::ThreadHandle thread = host::CreateSuspendedThread(
      [p, start] {
        FreeWhenEnded free_when_ended{p};
        BindToThread(p);
        AwaitStartUp();
        CatchAll([p, start] { start(p); });
      },
      kProcessStackBytes);
  if (thread == 0) {
    p->code.store(0);
    CloseSemaphores(p);
    return false;
  }
  p->thread.store(thread);
  p->thread_id.store(host::ThreadIdOf(thread));
  host::ResumeThread(thread);
  return true;
}

}  // namespace

ProcessRec* StartProcess(Ref<Str> name, int32_t, int32_t code) {
  int32_t caller = host::CurrentThreadId();
  ThreadStartFn start = _New_Thread_(name.get());
  bool unbound = !name;
  bool bind = !unbound && BindsOrUnbound(name.get());
  ProcessRec* p = MakeRecord(std::move(name), code, bind ? caller : 0);
  if (p == nullptr) return nullptr;
  if (DebugLogOpen()) {
    LogLine("*** NEW ").Text(ProcessName(p)).Text(" = ").Text(CodeToStr(p->code.load()))
        .Text(LogTimeStamp())
        .Write();
  }
  if (unbound) return p;
  if (bind) {
    BindToThread(p);
  } else if (!StartThread(p, start)) {
    return nullptr;
  }
  if (DebugLogOpen()) {
    LogLine("  = ").Text(CodeToStr(p->code.load())).Text(" ").Text(IntToStr(0, p->thread_id.load())).Write();
  }
  return p;
}

}  // namespace mox
