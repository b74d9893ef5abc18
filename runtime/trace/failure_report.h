// The failure report: what a catch-all handler does with a failure it caught,
// and ThrowErr, the failure the run-time library raises on an impossible
// state. The report goes to the debug log, or to standard error while no
// debug log was ever opened.
#pragma once

#include <cstdint>

namespace mox {

// Writes the top 16 checkpoints of the trace (" > " + entry, from the top
// down; repeated up to three times until a line holds " main "), shows the
// alerts "Something went wrong" and "G'Bye", marks the run failed and quits
// the calling thread's process (QuitMyProcess). Returns only when that
// process had already ended.
void CatchAllReport();

// With the debug log open: writes "!? ---- " + the code + " ----" and closes
// the log, so the report that follows shows only its alerts. Then reports
// like CatchAllReport; when the quit returns, throws RunTimeFailure{code}.
[[noreturn]] void ThrowErr(int32_t code);

}  // namespace mox
