// Document windows as the window procedure and the executor reach them: scrolling.
#include "window/documents_link/doc_windows.h"

namespace mox {

// Stand-ins until document windows are built.
int32_t Scroll_Some(NativeHandle, int32_t, int32_t) { return 0; }

int32_t DoDocScroll(WindInfo*, int32_t, int32_t) { return 0; }

}  // namespace mox
