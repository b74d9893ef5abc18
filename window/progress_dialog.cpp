#include "window/progress_dialog.h"

namespace mox {

// Stand-in until the progress dialog is built.
int32_t ProgBarScale(WindInfo*, int32_t) { return 0; }

}  // namespace mox
