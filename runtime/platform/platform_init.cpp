#include "runtime/platform/platform_init.h"

#include "host/threads.h"
#include "runtime/clock_values.h"
#include "runtime/debug_log.h"
#include "runtime/debug_log_hook.h"
#include "runtime/form_date_time.h"
#include "runtime/named_locks.h"
#include "runtime/platform/display_native_windows.h"
#include "runtime/platform/icon_buffers.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/modifier_keys.h"
#include "runtime/platform/win_proc_hooks.h"
#include "runtime/process_list.h"
#include "runtime/program_end.h"
#include "runtime/str_concat.h"

namespace mox {
namespace {

// The program's last act: the log is closed, so every line is on disk.
void CloseLogAtEnd(int32_t) { CloseDebugLog(); }

}  // namespace

void WriteLogHeader() {
  Ref<Str> line = TextCatStr(0, "---- ", MakeStr(ProgramName(), 0, 0));
  line = StrCat(0, StrCatText(0, std::move(line), " -- "), FormDateTime(NowSeconds(), 0));
  WriteDebugLog(StrCatText(0, std::move(line), " ----"));
}

int32_t PlatformInit(const host::DisplayOptions& display, int32_t* drop_ok) {
  *drop_ok = 0;
  if (!host::StartDisplay(display)) return 0;
  SetGuiThreadId(host::CurrentThreadId());
  UseDisplayNativeWindows();
  CreateNamedLocks();
  InitIconBuffers();
  // The display's cursors, stock brushes and colour table need no loading.
  if (!RegisterProgramClass()) return 0;
  SetModifierWord(0);
  ReadModifierKeys();
  if (OpenDebugLog()) {
    WriteLogHeader();
    SetProgramEndHandler(&CloseLogAtEnd);
  }
  // Drag and drop go through the display's drop targets: always there.
  *drop_ok = 1;
  WinProc().system_inits(EmptyTrashIcon(), FullTrashIcon());
  return 1;
}

}  // namespace mox
