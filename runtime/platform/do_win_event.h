// The GUI-request executor: runs on the GUI thread, for the main window's
// messages 2049..2146 and for Gooy on the GUI thread itself. The answer goes
// into the record's value word; a request without an entry in the table
// leaves the value word as the requester set it.
//
// The table's entries so far: 2075 (nothing: a popup request's wait), 2076
// 'MsBx' (the alert box) and 2077 'AsTx' (the text question). The window
// system's modules install theirs with SetGuiRequestHandler.
#pragma once

#include <cstdint>

#include "runtime/processes/event.h"

namespace mox {

// Refreshes the modifier word when it is stale and, when the request has an
// entry, marks the record taken (its state word kEventSyncTaken, which Gooy
// reads) and runs the entry. Returns 0.
int32_t Do_WinEvent(int32_t request, Event* record);

using GuiRequestFn = void (*)(int32_t request, Event* record);

// Replaces the entry of a request in 2049..2146; null puts back this file's
// own entry (none for most numbers). False for a number outside the range.
bool SetGuiRequestHandler(int32_t request, GuiRequestFn handler);

// The record of a popup request that still waits for its choice, or null.
Event* PendingPopup();
void SetPendingPopup(Event* record);

}  // namespace mox
