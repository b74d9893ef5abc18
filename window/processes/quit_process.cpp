// Ending a process the window manager's way.
#include "window/processes/quit_process.h"

#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/processes/event.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_time.h"
#include "runtime/processes/named_locks.h"
#include "runtime/platform/window_list.h"
#include "runtime/processes/process_events.h"
#include "runtime/processes/process_list.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_concat.h"
#include "window/windows/closing.h"
#include "runtime/processes/start_gate.h"

namespace mox {
namespace {
// Takes a process through its last steps: its name is dropped, its unread events are logged, its
// windows are closed and a quit line is written. QuitProcessWm sets the order and treats the main
// process differently from the others. Flush_EvQ empties an event queue into the debug log, and
// does nothing while that log is closed.
constexpr int32_t kThisModule = kModWindows;

// The name is cleared under " EvenLok", where process starts compare names.
void DropName(ProcessRec* p) {
  Str* name;
  {
    LockGuard lock(NamedLock::kEvenLok);
    // The exchange hands the field's reference to this function. It is released after the lock is
    // given back, which keeps the lock short.
    name = p->name.exchange(nullptr);
  }
  Ref<Str>::Adopt(name).Reset(MOX_HERE);
}

void CloseWindowsOf(int32_t code) {
  WindInfo* w = NextWindow(nullptr);
  while (w != nullptr) {
    // The next window is fetched first, because the walk cannot rely on w once it has been closed.
    WindInfo* next = NextWindow(w);
    if (w->owner_code == code) CloseWinNum(w);
    w = next;
  }
}

}  // namespace

void Flush_EvQ(ProcessRec* process) {
  Checkpoints cp("Flush_EvQ", MOX_HERE);
  Event record;
  InitObjHeader(&record, -kEventWords, kEventCode);  // a stack record: permanent
  // The log is checked before each read, so if it closes midway the remaining events stay in the
  // queue.
  while (DebugLogOpen() && NextEvent(&record, process) != 0) {
    LogLine("---- ")
        .Int(ProcessCode(process))
        .Text(" ")
        .Int(record.what)
        .Text(" ")
        .Int(record.value)
        .Text(", ")
        .Int(record.data1)
        .Text(", ")
        .Int(record.data2)
        .Text(" <")
        .Int(ProcessCode(record.sender))
        .Text(">")
        .Write();
    record.value = 0;
  }
}

void QuitProcessWm(ProcessRec* process) {
  Checkpoints cp("Quit_Process", MOX_HERE);
  AwaitStartUp();
  // Null stands for the calling process.
  if (IsNullRef(process)) process = CurrentProcess();
  if (process == nullptr) return;
  // The code is read once, up front; it both detects a process that has ended and later selects
  // the windows to close.
  int32_t code = process->code.load();
  if (code == 0) return;  // ended already
  DropName(process);
  Ref<Str> tail;
  // For the main process the queues of all listed processes are logged, and no windows are closed
  // here. Any other process has its own queue logged before its windows close.
  if (process == MainProcess()) {
    if (DebugLogOpen()) {
      for (ProcessRec* p = ProcessListHead(); p != nullptr; p = p->next) Flush_EvQ(p);
    }
    tail = Tim2Log(MakeStr("--- ", 0, static_cast<uint32_t>(MOX_HERE)), 0, nullptr);
  } else {
    if (DebugLogOpen()) Flush_EvQ(process);
    CloseWindowsOf(code);
    tail = StrCat(0, CodeToStr(code), LogTimeStamp());
  }
  if (DebugLogOpen()) LogLine("--- Quit ").Text(std::move(tail)).Write();
  process->FirstDataWord();
}

}  // namespace mox
