// The injected file faults (files.h, SetFileFault) as the host's file calls
// meet them; for the host's own files only.
#pragma once

#include <cstdint>

namespace host {

// For a write of n bytes: how many may go out before it fails (n: all,
// nothing fails) and, when it fails, the error number in *error.
int64_t WriteAllowance(int64_t n, int* error);

// 0 for a read or close that goes on, else the error number it fails with.
int ReadFault();
int CloseFault();

}  // namespace host
