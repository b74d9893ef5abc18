// What a process calls to wait for its next event, to send events to other
// processes synchronously or asynchronously, to pass an open file along with
// an event, and to find the window and widget an event speaks of. A thin
// layer over the queues of runtime/processes/process_events.h and Async_Msg.
//
// A synchronous send queues the sender's own record; the receiver's next
// GetEvent copies its current record (what, value, data1, data2, sender)
// into it, so the reply is whatever the receiver left there, usually the
// value word. A process answers a synchronous event by writing into its
// record before it asks for its next event. An open file travels as its
// serial number (0 for a file that is not open), never as a pointer.
#pragma once

#include <cstdint>

#include "runtime/processes/event.h"
#include "runtime/files/file_rec.h"
#include "runtime/platform/window_records.h"
#include "runtime/processes/process_rec.h"

namespace mox {

// Waits until the calling process has an event and copies it into the
// record. Nothing for a null record.
void GetEvent(Event* record);

// Synchronous send from the calling process; a null target is chosen by the
// routing rule (AutoDestin8 with what and data2). Returns when the receiver
// has replied, or at once when the send is refused (a target that is not a
// live process, a send to oneself). Nothing for a null record.
void SendEvent(Event* record, ProcessRec* target);

// Sends the four words synchronously from a stack record and returns its
// value word afterwards (the receiver's reply). With a null target nothing
// is sent and the value comes back unchanged; a refused send returns it too.
int32_t SendMsg(int32_t what, int32_t value, int32_t data1, int32_t data2, ProcessRec* target);

// SendMsg with the value the file's serial.
int32_t SendFileMsg(int32_t what, const FileRec* file, int32_t data1, int32_t data2, ProcessRec* target);

// Posts (what, the file's serial, data1, data2) from the calling process
// (Async_Msg; a null target is chosen by the routing rule).
void AsyncFiMsg(int32_t what, const FileRec* file, int32_t data1, int32_t data2, ProcessRec* target);

// Puts the file's serial into the record's value word: the answer that the
// next GetEvent carries back to a synchronous sender.
void ReplyFile(Event* record, const FileRec* file);

// The open file whose serial is the record's value word, or null.
FileRec* EventFile(const Event* record);

// The live framework window whose id is the record's data2, or null.
WindInfo* EvtWindow(const Event* record);

// For the mouse kinds '2clk', 'Clik', 'Dout', 'Drin', 'Drag' and 'Drop':
// the widget whose id is data1 in the event's window; null for every other
// kind.
Widgit* EventTarget(const Event* record);

// The process whose code is the window's owner code, or null.
ProcessRec* WindowProcess(const WindInfo* window);

}  // namespace mox
