// Sending events between processes and taking them.
#pragma once

#include <cstdint>

#include "runtime/processes/event.h"
#include "runtime/processes/process_rec.h"

namespace mox {

// Sends the event's what, value, data1 and data2 to the target. A null
// sender means the calling process. Asynchronous (sync 0): a copy is queued
// and the call returns. Synchronous: the caller's record itself is queued and
// the call waits until the receiver's next NextEvent has copied its reply
// into it. Refused (nothing queued, the record unchanged): a null event, a
// target that is not live or has no name, a sender that is not live, a
// synchronous send whose sender is not the caller, or to the sender itself.
void SendProcEvent(Event* event, ProcessRec* target, ProcessRec* sender, int32_t sync);

// Takes the next event of a process into record (what, value, data1, data2,
// sender). With a process given it polls that process's queue; without one
// it waits on the caller's own. A blank request (what four blanks, sender 0)
// returns at once when the queue is empty, with the sender set to the caller.
// A synchronous event is returned and stays queued; the next call replies to
// it with what the receiver has left in its record. Returns 1 when an event
// was taken, else 0 (also when the waiting process has ended).
int32_t NextEvent(Event* record, ProcessRec* process);

}  // namespace mox
