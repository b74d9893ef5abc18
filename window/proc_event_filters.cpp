#include "window/proc_event_filters.h"

namespace mox {

// Stand-in until the process event filters exist: no listener, no owner.
int32_t FindProcEventFor(int32_t) { return 0; }

}  // namespace mox
