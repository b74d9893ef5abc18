// How the data structures end a compile or leave an abort pending. An error
// found where the compile cannot unwind sets the pending abort (DeferAbort
// with its message); the next guard turns it into Abortit. The full report
// of an abort, the poll's event hand-over, status text and cancel question,
// and the guards themselves belong to the abort and polling work; here each
// routine does the part the data structures rely on.
#pragma once

#include <cstdint>

#include "runtime/ref.h"
#include "runtime/strings.h"

namespace mox {

// Set while an abort is pending; the message is PendingAbortMessage().
extern int32_t DeferAbort;
// Aborts since the last reset.
extern int32_t AbortCount;
// Calls of CalledOften in this run.
extern int32_t PollTotal;

// The message of the pending abort (borrowed; null when none).
Str* PendingAbortMessage();

// Leaves an abort pending with the message (consumed); a later one replaces it.
void DeferAbortWith(Ref<Str> message);

// Leaves the abort "** Memory Failed ** ):" pending; returns 0.
int32_t MemoryFailed();

// Logs "Died at line " and the line (when line > 0), then " with #" and the
// code. A line of 0 aborts at once; otherwise the abort is left pending.
// Returns 0.
int32_t AbortInt(Ref<Str> message, int32_t line, int32_t code);

// Ends the compile: a pending message replaces the given one, the debug
// channel gets "* Aborting " and the message, and the compile's thread ends
// (host::ThreadEnd). Never returns.
[[noreturn]] void Abortit(Ref<Str> message);

// The poll that every loop of the library calls: returns at once while an
// abort is under way, else counts the call.
void CalledOften();

// Back to the start state: nothing pending, no abort counted.
void ResetAbortState();

}  // namespace mox
