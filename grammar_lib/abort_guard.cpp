/*
 * Keeps at most one pending abort, a flag with its message, which Abortit takes over, clears and
 * logs before it ends the calling thread.
 */
#include "grammar_lib/abort_guard.h"

#include <utility>

#include "grammar_lib/debug_channel.h"
#include "host/threads.h"
#include "runtime/int32.h"
#include "runtime/static_data.h"

namespace mox {
namespace {

constinit StaticString kMemoryFailed("** Memory Failed ** ):");

Ref<Str> abort_message;

}  // namespace

int32_t DeferAbort = 0;
int32_t AbortCount = 0;
int32_t PollTotal = 0;

Str* PendingAbortMessage() { return abort_message.get(); }

void DeferAbortWith(Ref<Str> message) {
  abort_message = std::move(message);
  DeferAbort = 1;
}

int32_t MemoryFailed() {
  DeferAbortWith(kMemoryFailed.ref());
  return 0;
}

// Only a line of exactly 0 ends the thread here; a negative line logs no "Died at line " but still
// leaves the abort pending.
int32_t AbortInt(Ref<Str> message, int32_t line, int32_t code) {
  sWriteLn();
  if (line > 0) {
    sWriteText("Died at line ");
    sWriteI(line);
  }
  sWriteText(" with #");
  sWriteI(code);
  if (line == 0) Abortit(std::move(message));
  DeferAbortWith(std::move(message));
  return 0;
}

void Abortit(Ref<Str> message) {
  // The pending message wins because it names the earlier error; the state is cleared now since
  // nothing after EndCurrentThread runs.
  if (DeferAbort != 0 && abort_message) message = std::move(abort_message);
  abort_message.Reset();
  DeferAbort = 0;
  sWriteLn();
  sWriteText("* Aborting ");
  sWriteS(std::move(message));
  sWriteLn();
  ++AbortCount;
  host::EndCurrentThread();
}

void CalledOften() {
  if (AbortCount > 0) return;
  PollTotal = WrapAdd(PollTotal, 1);
}

void ResetAbortState() {
  abort_message.Reset();
  DeferAbort = 0;
  AbortCount = 0;
}

}  // namespace mox
