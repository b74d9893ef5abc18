// The lock trace of the resource-file code on " ResFiLok": a history word of
// the last eight operations (4 bits each, newest in the low bits; a wait
// adds op + 8, a release op) and a count of traced locks held.
#pragma once

#include <cstdint>

#include "runtime/processes/named_locks.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Records op + 8, waits for the lock without time-out, counts it held.
void TracedWait(NamedLock lock, int32_t op);

// Counts it released, records op, releases the lock by one.
void TracedRelease(NamedLock lock, int32_t op);

int32_t LockHistory();
int32_t TracedLocksHeld();

// When the debug log is open, logs prefix + FormInt(number) + " " +
// FormInt(mark) + " " + the current process code. Consumes prefix.
void LockTraceLog(Ref<Str> prefix, int32_t number, int32_t mark);

}  // namespace mox
