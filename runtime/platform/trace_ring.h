// The message trace ring: the last 2048 trace codes of the GUI thread (window
// messages, dialog and alert steps), for a look at a stopped program. Nothing
// in the program reads it.
#pragma once

#include <cstdint>

namespace mox {

constexpr int32_t kTraceRingSize = 2048;

// Stores the code at entry (count mod 2048), counts it, and marks the next
// entry -1 (the end). Returns the index after the newest entry.
int32_t TraceEvent(int32_t code);

// Entry i (0..2047) and the number of codes written so far.
int32_t TraceRingEntry(int32_t index);
int32_t TraceRingCount();

}  // namespace mox
