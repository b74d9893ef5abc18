// Small routines of generated code that reach the window system, the process
// layer, the system flag word, the text question and the debug log (through
// the hooks those layers install).
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"

namespace mox {

// The packed point (top << 16 | left) moved by the window's top-left
// position, half by half without carry; the point itself for no window.
int32_t OffsetByWinPos(const ObjectHeader* window, int32_t point);

// Publishes the compile level in the system flags: bit 26 cleared below 2,
// set for 2 and 3, unchanged from 4 on; then bit 25 set for odd levels and
// cleared for even ones.
void SetFlagPair(int32_t level);

// Sets system flag bit 3, which quiets the missing-resource log and a few
// other log lines.
void QuietResLog();

// 1 when the record or id names a top-level window, else 0.
int32_t IsTopWindow(const ObjectHeader* window_or_id);

// 1 when the event was sent by the GUI process 'Sys!'; 0 for null.
int32_t FromSysProcess(const ObjectHeader* event);

// Asks "Message for log:" and writes the answer to the debug log, shorter
// answers after a longer arrow.
void LogUserMessage();

}  // namespace mox
