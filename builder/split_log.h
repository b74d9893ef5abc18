// The splitter's log: every line goes through LimitedLog, which stops a
// run-away log. Numbers go through FormInt unless a line says plain decimal.
#pragma once

#include <cstdint>

#include "runtime/format/log_line.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Writes the line built so far through LimitedLog.
void SplitLog(LogLine& line);
inline void SplitLog(LogLine&& line) { SplitLog(line); }
// A detailed line about one procedure (its placement, its move, its line of
// a procedure list): written like SplitLog but not counted towards the
// run-away limit, since their number is bounded by the input.
void SplitProcLog(LogLine& line);
inline void SplitProcLog(LogLine&& line) { SplitProcLog(line); }
// The same as an error counted by LogError.
void SplitError(LogLine& line);
inline void SplitError(LogLine&& line) { SplitError(line); }

// prefix + p + " #" + ProtoNo + ": " + the procedure's name for a position p;
// a record index (above nProcs) gives the same without p. When p <= 0 the
// text is prefix + "0"; a record without a number ends in " #0".
Ref<Str> ProcNameNo(const char* prefix, int32_t p);

// " PkSz = <PkSz> TotSz = <TotSz>" (plain decimal) when flag != 0, else null.
Ref<Str> PkSzText(int32_t flag);

// Logs the header (consumed); then, as SplitProcLog lines, while detailed logging is on or width >=
// 100, one line per position with a "----" line before SoFar. Below width
// 72 placed and unplaced procedures may be left out; a line stops with " .."
// once it reaches width characters.
void LogProcList(Ref<Str> header, int32_t width);

}  // namespace mox
