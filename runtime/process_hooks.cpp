/*
 * Holds two replaceable handlers, one for an event's sender code and one for ending the caller,
 * with defaults that serve until others are set.
 */
#include "runtime/process_hooks.h"

#include <atomic>
#include <cstdlib>

#include "host/threads.h"
#include "runtime/run_status.h"

namespace mox {
namespace {

constexpr int32_t kNoProcessCode = 0x20202020;

int32_t NoSender(const ObjectHeader*) { return kNoProcessCode; }

// A created thread ends alone, and the program goes on; on any other thread the whole program
// exits with the run's status.
void QuitThreadOrProgram() {
  if (host::IsCreatedThread()) host::EndCurrentThread();
  std::exit(RunExitStatus());
}

std::atomic<SenderCodeFn> sender_handler{&NoSender};
std::atomic<QuitProcessFn> quit_handler{&QuitThreadOrProgram};

}  // namespace

void SetSenderCodeHandler(SenderCodeFn fn) { sender_handler.store(fn != nullptr ? fn : &NoSender); }

int32_t SenderCodeOf(const ObjectHeader* event) {
  return IsNullRef(event) ? kNoProcessCode : sender_handler.load()(event);
}

void SetQuitProcessHandler(QuitProcessFn fn) { quit_handler.store(fn != nullptr ? fn : &QuitThreadOrProgram); }

void QuitMyProcess() { quit_handler.load()(); }

}  // namespace mox
