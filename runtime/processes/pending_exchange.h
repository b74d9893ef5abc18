// The end of a pending drag-and-drop exchange, which NextEvent asks for
// while a modal level is pending. The modal bookkeeping is done here; the
// documents layer, which owns the exchange package, the shared exchange text
// and the drag state, installs the part that lets them go. Until it does,
// there is no exchange to end.
#pragma once

#include <cstdint>

#include "runtime/processes/process_rec.h"

namespace mox {

// Ends the documents layer's exchange of that modal level: releases the
// package's owner and the shared exchange text and, for levels 1 to 6,
// resets the drag state; may log its line.
using EndExchangeFn = void (*)(ProcessRec* process, int32_t level);

// Installs the documents layer's part; null restores the stand-in.
void SetEndExchangeHandler(EndExchangeFn handler);

// When the process awaits the current modal level, ends the exchange and
// sets the level to 0; a level below -1 becomes -1; once the level is 0 the
// process's awaited level is cleared. Writes the level without " MoveOK".
void Clean_Unpend(ProcessRec* process);

}  // namespace mox
