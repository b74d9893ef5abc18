// Lines for the debug log. The file layer installs its line writer (and the
// routine that closes its file) when it opens the log; until then the log is
// closed and a line is dropped (still consumed), as a closed log does.
#pragma once

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Writes one line (consumes it; null writes an empty line).
using LogLineFn = void (*)(Ref<Str> line);
// Closes the log file.
using LogCloseFn = void (*)();

// Installs the writer and its close routine; a null writer closes the log
// again (without calling the close routine).
void SetDebugLogHandler(LogLineFn handler, LogCloseFn close = nullptr);

// True while a writer is installed.
bool DebugLogOpen();

void WriteDebugLog(Ref<Str> line);

// Closes the open log (its close routine) and forgets it: later lines are
// dropped until a writer is installed again.
void CloseDebugLog();

}  // namespace mox
