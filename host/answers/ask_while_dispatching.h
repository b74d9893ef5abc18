// Asking a person without stopping the GUI thread. A native dialog waits for
// its answer, which may come from a person at the terminal; meanwhile the GUI
// thread must go on running the messages other threads send it and the
// timers. So on the GUI thread the question is asked on a helper thread while
// the GUI thread runs a modal loop; anywhere else it is simply asked.
#pragma once

#include <functional>

#include "host/display/display_types.h"

namespace host {

// Runs ask() and returns once it has returned. On the display's GUI thread,
// with `wake` a live window, ask() runs on a helper thread, which posts
// WM_NULL to `wake` when it is done so that the modal loop looks again;
// `wake` must stay until then. A quit ends the loop early and is posted
// again; the answer is still awaited.
void AskWhileDispatching(WindowHandle wake, const std::function<void()>& ask);

}  // namespace host
