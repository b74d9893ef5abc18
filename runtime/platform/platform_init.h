// The start-up of the platform layer on the thread that becomes the GUI
// thread, in this order: the display (binding the GUI thread), the eight
// named locks, the resource cache's 'FAIL' hook, the trash icon buffers, the
// window class, the modifier word, the debug log with its header line, and
// then the window system's System_Inits (installed with InstallWinProcHooks).
#pragma once

#include <cstdint>

#include "host/display/display.h"

namespace mox {

// The first line of the debug log: "---- MOX2V2m14 -- " + the date and time
// ("2026 Mar 14, 15:09:26") + " ----".
void WriteLogHeader();

// 1 when the platform is ready and the window system started; 0 when the
// display cannot start or the window class cannot be registered (the reason
// is then written to standard error). *drop_ok is
// 1 when drag and drop are available.
int32_t PlatformInit(const host::DisplayOptions& display, int32_t* drop_ok);

}  // namespace mox
