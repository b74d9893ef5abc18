// Start-up work done once, at the first base-object construction.
#pragma once

namespace mox {

// The first call switches the tracked-object table off (control word -1);
// later calls do nothing.
void OnceInit();

}  // namespace mox
