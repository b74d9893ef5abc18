// Busy windows: a window in the busy state is on the busy-window list
// (linked through WindInfo::pacify_next, newest first), shows the wait
// cursor and, animated by the tick, grows " .." and then one "." every
// 1.5 s on its title. Its busy word (window property 20) holds in its low
// byte the title's length before the dots and in bits 8-31 the moment of the
// next step on the monotonic millisecond count. GUI thread only.
#pragma once

#include <cstdint>

#include "runtime/platform/window_records.h"

namespace mox {

// Puts the window into the busy state (nothing but a log line when it is on
// the list already). A window that was busy before keeps its saved length.
void Start_WinPacify(WindInfo* window);

// Ends the window's busy state: clears its busy word, takes it off the list
// and cuts the dots off its title; once the list is empty the cursor that
// was set last (or the arrow) comes back. The window manager's unPacifyWin
// (runtime/platform/window_manager_hooks.h).
void UnPacifyWindow(WindInfo* window);

// The tick's busy-title step for the first window of the list: when its
// step is due, the next one is 1536 ms later, the title gets " .." (and the
// window the wait cursor) on the first step and "." on each later one; once
// the title before the step is more than 33 characters longer than its
// saved length, every step also posts 'CloW' to the window's owner.
void BusyTitleStep();

WindInfo* PacifiedHead();

}  // namespace mox
