// Widget trees as the request executor tears them down.
#pragma once

#include "runtime/platform/window_records.h"

namespace mox {

// Tears down the widget, its children and its later siblings: every link is
// cleared and every text released. (A document content's own data goes with
// it once document windows are built.)
void WgtDestructo(Widgit* widget);

}  // namespace mox
