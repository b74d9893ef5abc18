// The window system's start-up on the GUI thread.
#include "window/requests/system_inits.h"

#include "runtime/format/format_hooks.h"
#include "runtime/hooks/window_hooks.h"
#include "runtime/platform/window_props.h"
#include "runtime/objects/once_init.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/modifier_keys.h"
#include "runtime/platform/pix_buf.h"
#include "runtime/platform/win_proc_hooks.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/processes/process_end.h"
#include "runtime/processes/process_list.h"
#include "runtime/processes/process_start.h"
#include "runtime/text/str_codes.h"
#include "window/requests/async_msg.h"
#include "window/events/delays.h"
#include "window/documents_link/doc_windows.h"
#include "window/documents_link/documents_calls.h"
#include "window/events/input_handlers.h"
#include "window/menus/menus.h"
#include "window/widgets/progress_dialog.h"
#include "window/processes/quit_process.h"
#include "window/requests/requests.h"
#include "window/processes/busy_windows.h"
#include "window/windows/call_forwarding.h"
#include "window/windows/kind_checks.h"
#include "runtime/processes/start_gate.h"
#include "window/state/system_values.h"
#include "window/drawing/trash_icons.h"
#include "window/windows/window_handlers.h"

namespace mox {
namespace {

constexpr int32_t kSystemInitsBit = 8;  // of the once-only start-up word

// Answers the id from the record found, not n itself, so a number that matches no window comes
// back as 0.
int32_t DocWindowCodeOf(int32_t n) {
  WindInfo* w = AsWindow2(WindowIdRef(n));
  return w == nullptr ? 0 : w->id;
}

CurrentPixels CurrentPixelsOf() { return {CurPixBuf(), CurRowBytes(), CurRows()}; }

int32_t MenuCodeCountOf() { return MenuCodeCount(); }

int32_t WinPosOf(const ObjectHeader* window) { return Win_Get(AsWindow(window), kPropPosition); }

const ObjectHeader* TopWindowOf(const ObjectHeader* window_or_id) { return AsWindow(window_or_id); }

}  // namespace

// Only enters functions into tables; no window or process is made here. That is left to
// System_Inits, which is itself handed over as one of the hooks, so this has to run before
// anything calls start-up through them.
void InstallWindowSystem() {
  RegisterWindowRequests();
  WinProcHooks hooks;
  hooks.system_inits = &System_Inits;
  hooks.menu_code_count = &MenuCodeCountOf;
  hooks.menu_code_at = &MenuCodeAt;
  hooks.menu_dispatch = &MenuDispatch;
  hooks.do_key_down = &Do_KeyDown;
  hooks.mouse_in_docx = &Mouse_InDocX;
  hooks.frame_cursor = &Frame_Cursor;
  hooks.popup_done = &PopupDone;
  hooks.clear_hilites = &Clear_Hilites;
  hooks.hiden_die = &HidenDie;
  hooks.windo_resized = &Windo_Resized;
  hooks.windo_activ8 = &Windo_Activ8;
  hooks.windo_painting = &Windo_Painting;
  hooks.carat_blink_chk = &Carat_Blink_Chk;
  hooks.scroll_some = &Scroll_Some;
  hooks.prog_bar_scale = &ProgBarScale;
  hooks.get_hot_rect = &Get_HotRect;
  hooks.sleep_counter = &SleepDelayCounter;
  hooks.delaying = &Delaying;
  hooks.busy_title_step = &BusyTitleStep;
  InstallWinProcHooks(hooks);
  // From here on Async_Msg reaches RoutedAsyncMsg, which PostEvent, AsyncToWin and the splash
  // request rely on for their posts.
  InstallWindowManagerHooks({&RoutedAsyncMsg, &UnPacifyWindow, &RectifyMyWin});
  InstallWindowHooks({&SetSysFlag, &WinPosOf, &TopWindowOf, &SysFlagWord});
  // Makes quitting a process log its queue and close its windows before the process is ended.
  InstallQuitProcess(&QuitProcessWm);
  // These let the formatting code ask for window ids, widget names, system values, modifier keys
  // and pixels without depending on the window code itself.
  FormatHooks format;
  format.doc_window_code = &DocWindowCodeOf;
  format.widget_name = &WidgetNameOf;
  format.sys_value = &GetSysValue;
  format.modifier_word = &CurrentModifierWord;
  format.current_pixels = &CurrentPixelsOf;
  InstallFormatHooks(format);
}

// Returns null on success, else a text saying which step failed. A failure leaves at once:
// start-up is then not reported as done, and neither icon array is handed on to be filled. The
// order of the steps matters, since later ones use the process and window made by earlier ones.
const char* System_Inits(IntArray* can_icon, IntArray* trash_icon) {
  StartUpBegins();
  MarkOnceDone(kSystemInitsBit);
  InitMenuCommandTable();
  // Comes before the main window so that code running on this thread while the window is made
  // already has a calling process.
  StartProcess(MakeStr(" System!", 0, 0), 0, kSysProcessCode);  // binds this thread
  if (CreateMainWindow() == 0) return "the main window cannot be made";
  const char* name = ProgramName();
  // The application's process code is derived from the program's name, which also serves as the
  // process's name.
  ProcessRec* application = StartProcess(MakeStr(name, 0, 0), 0, TextToCode(name));
  if (application == nullptr) return "the application process cannot be started";
  // Recorded before start-up is reported as done, so whatever waits for that report finds the main
  // process already set.
  SetMainProcess(application);
  StartUpDone();
  // The icons come last, after both steps that can fail; each call fills one of the caller's
  // arrays, chosen by its four-character code.
  MakeTrashIcon(can_icon, FourCC("Tcan"));
  MakeTrashIcon(trash_icon, FourCC("Trsh"));
  return nullptr;
}

}  // namespace mox
