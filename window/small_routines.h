// Small window-manager routines: window lookup by record or id, and the busy
// windows as the tick reads them.
#pragma once

#include <cstdint>

#include "runtime/object.h"
#include "runtime/platform/window_records.h"

namespace mox {

// The live framework window ("Wind", "Dlog", "mDlg" with a native window)
// named by a record or a four-character id, else null. AsWindow2 is its copy.
WindInfo* AsWindow(const ObjectHeader* window_or_id);
WindInfo* AsWindow2(int32_t window_id);

// The head of the busy windows. Until busy windows are built no window is
// busy: null.
WindInfo* PacifiedHead();

}  // namespace mox
