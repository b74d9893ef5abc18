/*
 * Starts the platform and then pumps native messages on the calling thread until the quit message,
 * after which the main process is ended and the debug log closed. A failed start-up skips the loop
 * and is told only through the message box and the run status, since both paths return 0.
 */
#include "runtime/platform/win_main.h"

#include "host/answers/message_box.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/platform_init.h"
#include "runtime/processes/process_end.h"
#include "runtime/processes/process_list.h"
#include "runtime/trace/run_status.h"
#include "runtime/trace/watch_hook.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;
}  // namespace

void RunMessageLoop() {
  Checkpoints cp("WinMain", MOX_HERE);
  host::Message message;
  while (host::NextMessage(&message)) {
    WatchHook();
    // Translation comes before dispatch because it is what turns key messages into character
    // messages.
    host::TranslateKeyMessage(message);
    host::DispatchMessage(message);
  }
}

int32_t WinMain(const host::DisplayOptions& display) {
  int32_t drop_ok = 0;
  if (PlatformInit(display, &drop_ok) == 0) {
    host::MessageBox({0, "Oops", ProgramName(), host::kBoxOk, 0});
    SetRunFailed();
    return 0;
  }
  RunMessageLoop();
  if (ProcessRec* main_process = MainProcess()) Quit_Process(main_process);
  CloseDebugLog();
  return 0;
}

}  // namespace mox
