// Modal dialogs built from templates.
#include "host/answers/dialog_box.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "host/display/display.h"
#include "host/display/display_windows.h"
#include "host/display/messages.h"

namespace host {
namespace {

// Runs modal dialogs: DialogBox builds a hidden window from a copy of a template, files a Running
// record under its handle, and dispatches messages until the record is marked ended, the window is
// gone or a quit breaks the loop. The window procedure looks the record up for each message and
// offers the message to the dialog procedure first. Without a record, before filing or after
// removal, messages get the default handling. One mutex guards both tables and is released before
// a dialog procedure is called, so that procedure may use these functions itself.
constexpr char kClassName[] = "dialog";
constexpr int32_t kCellWidth = 6;
constexpr int32_t kCellHeight = 13;

// Held by shared_ptr so that a message still being handled keeps the record alive after DialogBox
// has removed it from the table.
struct Running {
  DialogProc proc;
  std::atomic<bool> ended{false};
  MsgResult result = 0;  // set before ended
};

std::mutex mu;  // guards both tables
std::map<int32_t, DialogTemplate> resources;
std::map<WindowHandle, std::shared_ptr<Running>> running;

std::shared_ptr<Running> RunningOf(WindowHandle dialog) {
  std::lock_guard<std::mutex> lock(mu);
  auto it = running.find(dialog);
  return it != running.end() ? it->second : nullptr;
}

MsgResult DialogWindowProc(WindowHandle dialog, uint32_t message, WParam p1, LParam p2) {
  std::shared_ptr<Running> run = RunningOf(dialog);
  if (!run) return DefaultWindowProc(dialog, message, p1, p2);
  // A non-zero result is final. A close the procedure leaves alone becomes a cancel command and
  // skips the default handling, so the procedure decides whether the dialog ends.
  if (MsgResult handled = run->proc(dialog, message, p1, p2)) return handled;
  if (message == WM_CLOSE) {
    run->proc(dialog, WM_COMMAND, kDialogCancel, 0);
    return 0;
  }
  return DefaultWindowProc(dialog, message, p1, p2);
}

WindowHandle MakeDialog(const DialogTemplate& dialog, WindowHandle owner) {
  RegisterWindowClass({kClassName, &DialogWindowProc, Brush::kLightGrey});  // false once registered
  Point origin = IsWindow(owner) ? ClientToScreen(owner, Point{0, 0}) : Point{0, 0};
  Rect client{origin.x + DialogUnitsToPixelsX(dialog.x), origin.y + DialogUnitsToPixelsY(dialog.y), 0, 0};
  client.right = client.left + DialogUnitsToPixelsX(dialog.width);
  client.bottom = client.top + DialogUnitsToPixelsY(dialog.height);
  // Kept hidden so that the procedure can fill the controls during WM_INITDIALOG before DialogBox
  // shows the window.
  uint32_t style = dialog.style & ~kStyleVisible;
  // The template gives the client area's size, so the frame is computed outwards from it.
  Rect frame = FrameRectForClient(client, style, false);
  WindowParams params;
  params.class_name = kClassName;
  params.text = dialog.title;
  params.style = style;
  params.x = frame.left;
  params.y = frame.top;
  params.width = RectWidth(frame);
  params.height = RectHeight(frame);
  params.parent = IsWindow(owner) ? owner : 0;
  WindowHandle window = CreateWindow(params);
  if (window == 0) return 0;
  for (const DialogItem& item : dialog.items) {
    WindowParams control;
    control.class_name = item.class_name;
    control.text = item.text;
    control.style = kStyleChild | kStyleVisible | item.style;
    control.x = DialogUnitsToPixelsX(item.x);
    control.y = DialogUnitsToPixelsY(item.y);
    control.width = DialogUnitsToPixelsX(item.width);
    control.height = DialogUnitsToPixelsY(item.height);
    control.parent = window;
    control.control_id = item.id;
    // One control that cannot be created gives up the whole dialog, so the caller gets either a
    // complete window or 0.
    if (CreateWindow(control) == 0) {
      DestroyWindow(window);
      return 0;
    }
  }
  return window;
}

}  // namespace

void SetDialogResource(int32_t id, DialogTemplate dialog) {
  std::lock_guard<std::mutex> lock(mu);
  resources[id] = std::move(dialog);
}

bool RemoveDialogResource(int32_t id) {
  std::lock_guard<std::mutex> lock(mu);
  return resources.erase(id) != 0;
}

std::optional<DialogTemplate> DialogResource(int32_t id) {
  std::lock_guard<std::mutex> lock(mu);
  auto it = resources.find(id);
  if (it == resources.end()) return std::nullopt;
  return it->second;
}

// Multiplying before dividing keeps the precision, and the rest is cut off: 50 x units give 300 /
// 4 = 75 pixels, 14 y units give 182 / 8 = 22.
int32_t DialogUnitsToPixelsX(int32_t units) { return units * kCellWidth / 4; }
int32_t DialogUnitsToPixelsY(int32_t units) { return units * kCellHeight / 8; }

MsgResult DialogBox(int32_t resource, WindowHandle owner, const DialogProc& proc, LParam param,
                    const DialogOpened& opened) {
  // Works on a copy, so replacing or removing the resource while the dialog runs does not touch
  // it.
  std::optional<DialogTemplate> dialog = DialogResource(resource);
  if (!dialog || !proc || !IsDisplayThread()) return -1;
  WindowHandle window = MakeDialog(*dialog, owner);
  if (window == 0) return -1;
  auto run = std::make_shared<Running>();
  run->proc = proc;
  {
    std::lock_guard<std::mutex> lock(mu);
    // The handle is the key, so the record can be filed only after creation; it must be there
    // before WM_INITDIALOG is sent, or the procedure would miss it.
    running[window] = run;
  }
  std::vector<WindowHandle> controls = ChildWindows(window);
  WindowHandle first = controls.empty() ? 0 : controls.front();
  bool focus_first = SendMessage(window, WM_INITDIALOG, static_cast<WParam>(first), param) != 0;
  // Read before the dialog is shown, since showing moves the focus; it is restored below only if
  // it lies on a direct child of the dialog.
  WindowHandle focus = focus_first ? first : FocusWindow();
  bool owner_was_enabled = IsWindow(owner) && SetWindowEnabled(owner, false);
  // The procedure may already have ended the dialog or destroyed its window during WM_INITDIALOG;
  // then it is never shown and opened is not called.
  if (!run->ended && IsWindow(window)) {
    ShowWindow(window, ShowMode::kShow);
    if (focus != 0 && ParentOf(focus) == window) SetFocus(focus);  // showing activates the dialog itself
    if (opened) opened(window);
    RunModalLoop([&] { return run->ended || !IsWindow(window); });
  }
  if (owner_was_enabled) SetWindowEnabled(owner, true);
  {
    std::lock_guard<std::mutex> lock(mu);
    // Removed before the window is destroyed, so messages sent during destruction no longer reach
    // the dialog procedure.
    running.erase(window);
  }
  DestroyWindow(window);
  return run->ended ? run->result : 0;
}

// Only marks the record; the window stays until DialogBox leaves its loop and destroys it. The
// result is stored first because the loop's end is followed by reading it. A second call returns
// false and keeps the first result.
bool EndDialog(WindowHandle dialog, MsgResult result) {
  std::shared_ptr<Running> run = RunningOf(dialog);
  if (!run || run->ended) return false;
  run->result = result;
  run->ended = true;
  return true;
}

bool DialogRunning(WindowHandle dialog) {
  std::shared_ptr<Running> run = RunningOf(dialog);
  return run && !run->ended;
}

}  // namespace host
