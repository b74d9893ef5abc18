// The two switches of the live-string monitor (Monitor_Strings,
// runtime/objects/object_tracking.h) that generated code calls.
#pragma once

#include <cstdint>

namespace mox {

// Switches the monitor on or off. Off while big arrays are monitored too (the
// control word negative) only stops that: the word keeps its low 9 bits, the
// slot count, unless it has the never-record bit 0x1000.
void MonitorStrings(int32_t on);

// Switches the monitor on, then sets bit 31 of its control word so that big
// arrays are monitored too; returns the control word.
int32_t MonitorBigArrays();

}  // namespace mox
