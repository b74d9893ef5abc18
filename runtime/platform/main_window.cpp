#include "runtime/platform/main_window.h"

#include <atomic>

#include "host/display/display_timer.h"
#include "host/display/display_windows.h"
#include "runtime/platform/native_dialogs.h"

namespace mox {
namespace {

constexpr char kProgramName[] = "MOX2V2m14";
constexpr char kAlertCaption[] = "MOX2V2m14 Message";
constexpr int32_t kMainHeight = 32;  // with the default width the platform takes its default height too
constexpr host::WParam kTickTimer = 1;
constexpr int32_t kTickMillis = 100;

std::atomic<host::WindowHandle> main_window{0};
WindInfo* main_record = nullptr;  // made once, kept for the run

// A handle is the main window only while it is a window of the program's
// class: a stopped display gives its handles out again.
bool IsMainWindow(host::WindowHandle window) {
  return window != 0 && host::IsWindow(window) && host::WindowClassName(window) == kProgramName;
}

}  // namespace

const char* ProgramName() { return kProgramName; }
const char* AlertCaption() { return kAlertCaption; }

bool RegisterProgramClass() {
  return host::RegisterWindowClass({kProgramName, &Wind_WinProc, host::Brush::kLightGrey});
}

host::WindowHandle CreateMainWindow() {
  host::WindowHandle window = MainWindowHandle();
  if (window != 0) return window;
  RegisterProgramClass();  // false when start-up registered it already
  host::WindowParams params;
  params.class_name = kProgramName;
  params.text = kProgramName;
  params.style = host::kStyleOverlappedWindow;
  params.height = kMainHeight;
  window = host::CreateWindow(params);
  main_window.store(window);
  if (window == 0) return 0;
  host::StartTimer(window, kTickTimer, kTickMillis);
  if (main_record == nullptr) main_record = NewWindInfo().Leak();
  if (main_record != nullptr) {
    main_record->handle = window;
    main_record->flags = 0;
  }
  InstallNativeDialogs();
  return window;
}

host::WindowHandle MainWindowHandle() {
  host::WindowHandle window = main_window.load();
  return IsMainWindow(window) ? window : 0;
}

WindInfo* MainWindowRec() { return main_record; }

}  // namespace mox
