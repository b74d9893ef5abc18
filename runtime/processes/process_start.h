// Starting processes.
#pragma once

#include <cstdint>

#include "runtime/processes/process_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Makes a process record and pushes it on the process list. The code is the
// given one, or the next free one (IncCh4) when a process has it or when it is
// at most four blanks. A name that another process has gets a blank and the
// code appended. Only the first process may have a null name (the record is
// returned unbound) or a name whose first character is at most a blank (the
// record is bound to the calling thread); after that such names are refused
// (null). Any other name gets a new thread, started at the routine that
// _New_Thread_ chooses for the name. Null when memory, the record's two
// semaphores or the thread are refused. A started thread gives the
// semaphores back when it ends with its process. Consumes name; the second argument is not read.
ProcessRec* StartProcess(Ref<Str> name, int32_t ignored, int32_t code);

}  // namespace mox
