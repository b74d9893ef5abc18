// The start gate: the application process starts running while System_Inits is still busy.
#include "runtime/processes/start_gate.h"

#include <atomic>

#include "runtime/processes/process_list.h"

namespace mox {
namespace {

std::atomic<bool> starting{false};

}  // namespace

void StartUpBegins() { starting.store(true); }

void StartUpDone() {
  starting.store(false);
  starting.notify_all();
}

void AwaitStartUp() {
  if (IsGuiThread() != 0) return;
  starting.wait(true);
}

}  // namespace mox
