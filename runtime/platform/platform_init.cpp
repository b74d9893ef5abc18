#include "runtime/platform/platform_init.h"

#include <string>

#include "host/system/standard_error.h"
#include "host/system/threads.h"
#include "runtime/format/clock_values.h"
#include "runtime/objects/int32.h"
#include "runtime/files/debug_log.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_date_time.h"
#include "runtime/processes/named_locks.h"
#include "runtime/platform/display_native_windows.h"
#include "runtime/platform/icon_buffers.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/modifier_keys.h"
#include "runtime/platform/win_proc_hooks.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/processes/process_list.h"
#include "runtime/processes/program_end.h"
#include "runtime/resources/res_cache.h"
#include "runtime/text/str_concat.h"

namespace mox {
namespace {

// The program's last act: the log is closed, so every line is on disk.
void CloseLogAtEnd(int32_t) { CloseDebugLog(); }

// A dead resource cache tells the application with the event 'FAIL'.
void TellCacheFailed(int32_t clock_k, int32_t base_k) {
  Async_Msg(0, FourCC("FAIL"), 0, clock_k, base_k, MainProcess());
}

// A start-up that cannot go on says why on standard error (the "Oops" box
// that follows tells nobody at a terminal).
int32_t StartFails(const std::string& why) {
  host::WriteStandardError("moxc: cannot start: " + why + "\n");
  return 0;
}

}  // namespace

void WriteLogHeader() {
  Ref<Str> line = TextCatStr(0, "---- ", MakeStr(ProgramName(), 0, 0));
  line = StrCat(0, StrCatText(0, std::move(line), " -- "), FormDateTime(NowSeconds(), 0));
  WriteDebugLog(StrCatText(0, std::move(line), " ----"));
}

int32_t PlatformInit(const host::DisplayOptions& display, int32_t* drop_ok) {
  *drop_ok = 0;
  std::string why;
  if (!host::StartDisplay(display, &why)) return StartFails(why);
  SetGuiThreadId(host::CurrentThreadId());
  UseDisplayNativeWindows();
  CreateNamedLocks();
  InstallCacheFailHook(&TellCacheFailed);
  InitIconBuffers();
  // The display's cursors, stock brushes and colour table need no loading.
  if (!RegisterProgramClass()) return StartFails("the window class cannot be registered");
  SetModifierWord(0);
  ReadKeysHeldAtStart();
  if (OpenDebugLog()) {
    WriteLogHeader();
    SetProgramEndHandler(&CloseLogAtEnd);
  }
  // Drag and drop go through the display's drop targets: always there.
  *drop_ok = 1;
  if (const char* why_not = WinProc().system_inits(EmptyTrashIcon(), FullTrashIcon())) return StartFails(why_not);
  return 1;
}

}  // namespace mox
