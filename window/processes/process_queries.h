// The process list as the window manager's callers read it.
#pragma once

#include <cstdint>

#include "runtime/processes/process_list.h"
#include "runtime/processes/process_rec.h"

namespace mox {

// Processes whose code is above four blanks, 'Sys!' not counted.
int32_t ProcCount();

// n = 0: the calling process's code; n >= 1: the code of the n-th process of
// the list when the calling one is skipped; 0 past the end.
int32_t ProcCodeAt(int32_t n);

// The calling process's parent (null for none).
ProcessRec* ParentProcess();

// Logs every process: " => " + code + " '" + name + "' p= " + parent's code +
// " " + next process's code + " " + awaited modal level; then, for one with a
// checkpoint trace, "  st= " + the count word + its entries 1 to 77 at most,
// each after a blank; once the text is longer than 80 characters, every
// further entry starts on a line of its own ("\n    " before it).
void ProcListDump();

}  // namespace mox
