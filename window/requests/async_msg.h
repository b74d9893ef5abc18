// Posting events from the window manager, and the rule that chooses the
// process an event goes to when no target is given.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/processes/process_rec.h"

namespace mox {

// A window id as it travels in a reference slot (a window record or an id).
inline const ObjectHeader* WindowIdRef(int32_t id) {
  return reinterpret_cast<const ObjectHeader*>(static_cast<uintptr_t>(static_cast<uint32_t>(id)));
}

// The process for an event: the one whose process event filter accepts the
// code, else the owner of the live framework window named by the record or
// id, else the calling process.
ProcessRec* AutoDestin8(int32_t what, const ObjectHeader* window_or_id);

// The window manager's Async_Msg (runtime/platform/window_manager_hooks.h
// calls it once installed): posts a copy of an event (nobody waits). No
// target: AutoDestin8(what, data2). The sender is 'Sys!' when from_system is
// non-zero, else the calling process.
void RoutedAsyncMsg(int32_t from_system, int32_t what, int32_t value, int32_t data1, int32_t data2,
                    ProcessRec* target);

// Async_Msg(0, ...).
void PostEvent(int32_t what, int32_t value, int32_t data1, int32_t data2, ProcessRec* target);

// Routines that do nothing, kept for call-back slots.
void NoOpReq0();
void NoOpReq1(int32_t ignored);
// Drops the object.
void ReleaseSecond(int32_t ignored, ObjectHeader* object);

}  // namespace mox
