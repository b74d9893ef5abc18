// The process list and the lookups over it. Records are pushed at the front
// under " EvenLok" and never removed, so walks take no lock.
#pragma once

#include <cstdint>

#include "runtime/processes/process_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The newest record, or null.
ProcessRec* ProcessListHead();

// The next record of the list; the head for null.
ProcessRec* NextProcess(const ProcessRec* p);

// Pushes a new record at the front. The caller holds " EvenLok".
void PushProcessLocked(ProcessRec* p);

// The record whose thread id is the caller's, or null. Cached per thread.
ProcessRec* CurrentProcess();

// 'Sys!' on the GUI thread, else the caller's record's code; four blanks when
// the caller has none.
int32_t CurrentProcessCode();

// The GUI thread (set at start-up); 0 until then.
void SetGuiThreadId(int32_t thread_id);
int32_t GuiThreadId();
int32_t IsGuiThread();

// The application's main process (set at start-up); null until then.
void SetMainProcess(ProcessRec* p);
ProcessRec* MainProcess();

// The process bound to the GUI thread ('Sys!'), or null.
ProcessRec* SysProcess();

// 1 when p is a record of the list (0 for null).
int32_t IsProcess(const ProcessRec* p);

// A record of the list that has not ended (its code is not 0).
bool IsLiveProcess(const ProcessRec* p);

// The code, four blanks for null.
int32_t ProcessCode(const ProcessRec* p);

// A new reference to the name, or null (takes " EvenLok").
Ref<Str> ProcessName(const ProcessRec* p);

// The first record with that code, or null.
ProcessRec* FindProcessByCode(int32_t code);

// The first record whose name equals name ignoring case, or null. Consumes
// name. Names are read under " EvenLok" (the quit clears them under it); the
// Locked form is for a caller that holds it.
ProcessRec* FindProcessByName(Ref<Str> name);
ProcessRec* FindProcessByNameLocked(const Str* name);

// When the debug log is open, logs text + " " + the current process code.
// Consumes text.
void LogWithCode(Ref<Str> text);

}  // namespace mox
