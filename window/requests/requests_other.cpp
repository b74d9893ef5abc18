// Requests of the drag layer, the splash and the wait cursor.
#include "host/display/display_windows.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/main_window.h"
#include "runtime/processes/process_list.h"
#include "window/documents_link/documents_calls.h"
#include "window/documents_link/drag_out.h"
#include "window/events/park_table.h"
#include "window/requests/module_functions.h"
#include "window/requests/request_support.h"
#include "window/requests/requests.h"

namespace mox {
namespace {

constexpr int32_t kSplashTicks = -666;
constexpr int32_t kSplashShown = 66;

// 2133 'PkDn' (posted): value = the allowed drop effects.
void DragOut(int32_t, Event* record) { DragTextOut(record->value); }

// 2135 'WnDD': value = the flags, data1 = the widget's park slot, data2 = the
// window id.
void WindowDrop(int32_t, Event* record) {
  Ref<ObjectHeader> widget = TakeParked(record->data1);
  AddWinDrop(record->value, AsWidget(widget.get()), RequestWindow(record));
}

// 2136 'Spls': the main window becomes the splash, kept on top for 66.6
// seconds unless a press or the first shown window ends it sooner.
void Splash(int32_t, Event*) {
  host::WindowHandle main_window = MainWindowHandle();
  if (main_window == 0) return;
  Gui().topmost.store(main_window);
  if (WindInfo* rec = MainWindowRec()) rec->flags = 1;
  Gui().splash_countdown.store(kSplashTicks);
  host::ShowWindow(main_window, host::ShowMode::kShowNoActivate);
  host::RaiseWindow(main_window);
  Async_Msg(1, FourCC("SplX"), kSplashShown, 0, 0, MainProcess());
}

// 2103 'Busy': the wait cursor, which only the GUI thread may set.
void WaitCursor(int32_t, Event*) { BusyCursor(); }

}  // namespace

void RegisterOtherRequests() {
  SetGuiRequestHandler(kReqBusyCursor, &WaitCursor);
  SetGuiRequestHandler(kReqDragOut, &DragOut);
  SetGuiRequestHandler(kReqWindowDrop, &WindowDrop);
  SetGuiRequestHandler(kReqSplash, &Splash);
}

}  // namespace mox
