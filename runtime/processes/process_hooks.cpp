// What the run time asks of the process layer.
#include "runtime/processes/process_hooks.h"

#include <atomic>

#include "host/system/threads.h"
#include "runtime/processes/event.h"
#include "runtime/processes/process_end.h"
#include "runtime/processes/process_list.h"
#include "runtime/processes/program_end.h"
#include "runtime/trace/run_status.h"

namespace mox {
namespace {

// Routes sender lookups and quits through atomically stored handlers, with defaults that read the
// event record and end the calling process. QuitMyProcess runs the before-quit step, if one is
// set, and then the installed quit, both on the calling thread.
int32_t EventSender(const ObjectHeader* event) {
  if (event->Kind() != kEventCode) return kNoProcessCode;
  return ProcessCode(static_cast<const Event*>(static_cast<const BaseObject*>(event))->sender);
}

void QuitThreadOrProgram() {
  if (CurrentProcess() != nullptr) {
    Quit_Process(nullptr);
    return;
  }
  // Ending a created thread throws, so only a thread not made by the host layer goes on to end the
  // whole program.
  if (host::IsCreatedThread()) host::EndCurrentThread();
  EndProgram(RunExitStatus());
}

std::atomic<SenderCodeFn> sender_handler{&EventSender};
std::atomic<QuitProcessFn> quit_handler{&QuitThreadOrProgram};
std::atomic<BeforeQuitFn> before_quit{nullptr};

}  // namespace

void SetSenderCodeHandler(SenderCodeFn fn) { sender_handler.store(fn != nullptr ? fn : &EventSender); }

int32_t SenderCodeOf(const ObjectHeader* event) {
  // Null is answered here, so an installed handler need not test for it.
  return IsNullRef(event) ? kNoProcessCode : sender_handler.load()(event);
}

void SetQuitProcessHandler(QuitProcessFn fn) { quit_handler.store(fn != nullptr ? fn : &QuitThreadOrProgram); }

void SetBeforeQuitHandler(BeforeQuitFn fn) { before_quit.store(fn); }

void QuitMyProcess() {
  if (BeforeQuitFn fn = before_quit.load()) fn();
  quit_handler.load()();
}

}  // namespace mox
