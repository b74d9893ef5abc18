// Lines for the debug log. The file layer installs its line writer when it
// opens the log; until then the log is closed and a line is dropped (still
// consumed), as a closed log does.
#pragma once

#include "runtime/ref.h"
#include "runtime/strings.h"

namespace mox {

// Writes one line (consumes it).
using LogLineFn = void (*)(Ref<Str> line);

// Installs the writer; null closes the log again.
void SetDebugLogHandler(LogLineFn handler);

void WriteDebugLog(Ref<Str> line);

}  // namespace mox
