// The window records' native calls (native_windows.h) carried out by the
// host display. Start-up installs them once the display runs.
#pragma once

namespace mox {

// Installs the display's native window calls (SetNativeWindows).
void UseDisplayNativeWindows();

}  // namespace mox
