// The process list and the lookups over it.
#include "runtime/processes/process_list.h"

#include "host/system/threads.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/processes/named_locks.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_compare.h"

namespace mox {
namespace {

std::atomic<ProcessRec*> list_head{nullptr};
std::atomic<int32_t> gui_thread_id{0};
std::atomic<ProcessRec*> main_process{nullptr};

bool SameName(const Str* a, const Str* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->Length() == b->Length() && CompareNoCase(a->Chars(), a->Length(), b->Chars(), b->Length()) == 0;
}

}  // namespace

ProcessRec* ProcessListHead() { return list_head.load(std::memory_order_acquire); }

ProcessRec* NextProcess(const ProcessRec* p) { return IsNullRef(p) ? ProcessListHead() : p->next; }

void PushProcessLocked(ProcessRec* p) {
  p->next = list_head.load(std::memory_order_relaxed);
  list_head.store(p, std::memory_order_release);
}

// Thread ids are never reused and records never freed, so a hit stays valid
// for the thread's life. A miss is remembered with the list head it saw: only
// a push can bind a record to this thread.
ProcessRec* CurrentProcess() {
  thread_local ProcessRec* found = nullptr;
  thread_local ProcessRec* missed_at = nullptr;
  thread_local bool missed = false;
  if (found != nullptr) return found;
  ProcessRec* head = ProcessListHead();
  if (missed && head == missed_at) return nullptr;
  int32_t me = host::CurrentThreadId();
  for (ProcessRec* p = head; p != nullptr; p = p->next) {
    if (p->thread_id.load() == me) {
      found = p;
      return p;
    }
  }
  missed = true;
  missed_at = head;
  return nullptr;
}

int32_t CurrentProcessCode() {
  if (IsGuiThread()) return kSysProcessCode;
  ProcessRec* p = CurrentProcess();
  return p == nullptr ? kNoProcessCode : p->code.load();
}

void SetGuiThreadId(int32_t thread_id) { gui_thread_id.store(thread_id); }

int32_t GuiThreadId() { return gui_thread_id.load(); }

int32_t IsGuiThread() {
  int32_t gui = gui_thread_id.load();
  return gui != 0 && gui == host::CurrentThreadId() ? 1 : 0;
}

void SetMainProcess(ProcessRec* p) { main_process.store(p); }

ProcessRec* MainProcess() { return main_process.load(); }

ProcessRec* SysProcess() { return FindProcessByCode(kSysProcessCode); }

int32_t IsProcess(const ProcessRec* p) {
  if (IsNullRef(p)) return 0;
  for (ProcessRec* q = ProcessListHead(); q != nullptr; q = q->next) {
    if (q == p) return 1;
  }
  return 0;
}

bool IsLiveProcess(const ProcessRec* p) { return IsProcess(p) != 0 && p->code.load() != 0; }

int32_t ProcessCode(const ProcessRec* p) { return IsNullRef(p) ? kNoProcessCode : p->code.load(); }

// Under " EvenLok", where the quit clears the name: the name read is still
// counted by the record while it is retained.
Ref<Str> ProcessName(const ProcessRec* p) {
  if (IsNullRef(p)) return nullptr;
  LockGuard lock(NamedLock::kEvenLok);
  return Ref<Str>::Retain(p->name.load());
}

ProcessRec* FindProcessByCode(int32_t code) {
  for (ProcessRec* p = ProcessListHead(); p != nullptr; p = p->next) {
    if (p->code.load() == code) return p;
  }
  return nullptr;
}

void LogWithCode(Ref<Str> text) {
  if (DebugLogOpen()) LogLine().Text(std::move(text)).Text(" ").Text(CodeToStr(CurrentProcessCode())).Write();
}

ProcessRec* FindProcessByNameLocked(const Str* name) {
  for (ProcessRec* p = ProcessListHead(); p != nullptr; p = p->next) {
    if (SameName(p->name.load(), name)) return p;
  }
  return nullptr;
}

ProcessRec* FindProcessByName(Ref<Str> name) {
  LockGuard lock(NamedLock::kEvenLok);
  return FindProcessByNameLocked(name.get());
}

}  // namespace mox
