#include "runtime/platform/main_window.h"

#include <atomic>
#include <string>

#include "host/display_windows.h"
#include "host/messages.h"
#include "runtime/event.h"
#include "runtime/platform/cursors.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/native_dialogs.h"
#include "runtime/platform/trace_ring.h"

namespace mox {
namespace {

constexpr char kProgramName[] = "MOX2V2m14";
constexpr char kAlertCaption[] = "MOX2V2m14 Message";
// The display's default width; the window is a caption high.
constexpr int32_t kMainWidth = 480;
constexpr int32_t kMainHeight = 32;

std::atomic<host::WindowHandle> main_window{0};

// A handle is the main window only while it is a window of the program's
// class: a stopped display gives its handles out again.
bool IsMainWindow(host::WindowHandle window) {
  return window != 0 && host::IsWindow(window) && host::WindowClassName(window) == kProgramName;
}

}  // namespace

const char* ProgramName() { return kProgramName; }
const char* AlertCaption() { return kAlertCaption; }

host::WindowHandle CreateMainWindow() {
  host::WindowHandle window = MainWindowHandle();
  if (window != 0) return window;
  host::RegisterWindowClass({kProgramName, &Wind_WinProc, host::Brush::kLightGrey});  // false once registered
  host::WindowParams params;
  params.class_name = kProgramName;
  params.text = kProgramName;
  params.style = host::kStyleOverlappedWindow;
  params.width = kMainWidth;
  params.height = kMainHeight;
  window = host::CreateWindow(params);
  main_window.store(window);
  if (window != 0) InstallNativeDialogs();
  return window;
}

host::WindowHandle MainWindowHandle() {
  host::WindowHandle window = main_window.load();
  return IsMainWindow(window) ? window : 0;
}

host::MsgResult Wind_WinProc(host::WindowHandle window, uint32_t message, host::WParam p1, host::LParam p2) {
  TraceEvent(static_cast<int32_t>(message));
  if (message >= host::kFirstGuiRequest && message <= host::kLastGuiRequest) {
    return Do_WinEvent(static_cast<int32_t>(message), reinterpret_cast<Event*>(p2));
  }
  if (message == host::WM_SETCURSOR && CursorForWindow(window) != 0) return 1;
  return host::DefaultWindowProc(window, message, p1, p2);
}

}  // namespace mox
