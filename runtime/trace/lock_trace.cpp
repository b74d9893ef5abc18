// The lock trace of the resource-file code on " ResFiLok".
#include "runtime/trace/lock_trace.h"

#include <atomic>

#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/text/str_codes.h"
#include "runtime/processes/process_list.h"

namespace mox {
namespace {

std::atomic<int32_t> history{0};
std::atomic<int32_t> held{0};

// Shifts the oldest operation out at the top: 0x19 followed by nibble 2 becomes 0x192. A failed
// exchange reloads old, so the retry builds on the other thread's entry.
void Record(int32_t nibble) {
  int32_t old = history.load();
  while (!history.compare_exchange_weak(old, WrapAdd(ShiftLeft(old, 4), nibble))) {
  }
}

}  // namespace

void TracedWait(NamedLock lock, int32_t op) {
  // Recorded before blocking, so a wait that never ends still shows in the history, while held
  // counts only locks obtained.
  Record(WrapAdd(op, 8));
  TakeLock(lock);
  held.fetch_add(1);
}

void TracedRelease(NamedLock lock, int32_t op) {
  // Lowered before the release, so the next holder is not counted alongside this one.
  held.fetch_sub(1);
  Record(op);
  ReleaseLock(lock);
}

int32_t LockHistory() { return history.load(); }

int32_t TracedLocksHeld() { return held.load(); }

void LockTraceLog(Ref<Str> prefix, int32_t number, int32_t mark) {
  if (!DebugLogOpen()) return;
  LogLine().Text(std::move(prefix)).Int(number).Text(" ").Int(mark).Text(" ").Text(CodeToStr(CurrentProcessCode()))
      .Write();
}

}  // namespace mox
