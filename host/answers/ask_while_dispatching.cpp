// Asking a person without stopping the GUI thread.
#include "host/answers/ask_while_dispatching.h"

#include <atomic>

#include "host/display/display.h"
#include "host/display/display_windows.h"
#include "host/display/messages.h"
#include "host/system/threads.h"

namespace host {

void AskWhileDispatching(WindowHandle wake, const std::function<void()>& ask) {
  if (!IsDisplayThread() || !IsWindow(wake)) {
    ask();
    return;
  }
  std::atomic<bool> answered{false};
  ThreadHandle helper = CreateSuspendedThread([&] {
    ask();
    answered.store(true);
    PostMessage(wake, WM_NULL, 0, 0);
  });
  if (helper == 0) {  // no thread to spare: the question is asked here
    ask();
    return;
  }
  ResumeThread(helper);
  RunModalLoop([&] { return answered.load(); });
  JoinThread(helper);
}

}  // namespace host
