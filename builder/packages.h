// Filling packages: each unit joins the current package or opens a new one.
#pragma once

#include <cstdint>

#include "builder/proc_table.h"

namespace mox {

// Places a unit of size characters (size 0 at a position p > 0: the
// TextSize of p) in the current package, or opens a new one when the unit
// would pass PkgBudget and the package already holds more than 55555
// characters or the unit alone is over 700000. The label ends the log line.
void AddToPkg(int32_t size, const char* label, TablePos p);

}  // namespace mox
