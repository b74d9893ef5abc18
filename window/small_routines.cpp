#include "window/small_routines.h"

#include "runtime/platform/window_list.h"
#include "window/async_msg.h"

namespace mox {

WindInfo* AsWindow(const ObjectHeader* window_or_id) { return FindDocWindow(window_or_id); }

WindInfo* AsWindow2(int32_t window_id) { return FindDocWindow(WindowIdRef(window_id)); }

// Stand-in until busy windows are built.
WindInfo* PacifiedHead() { return nullptr; }

}  // namespace mox
