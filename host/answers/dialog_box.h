// Modal dialogs built from templates, as the program's resources describe
// them: a window with controls placed in dialog units, run by the program's
// dialog procedure while a modal loop dispatches messages.
//
// Dialog units are those of the 8-point dialog font: a character cell of 6 by
// 13 pixels, x units of a quarter cell width, y units of an eighth of its
// height. The dialog's position is taken from its owner's client area (from
// the screen without an owner); its size is that of its client area.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/display/display_types.h"

namespace host {

// p1: the first control, p2: the caller's parameter. A non-zero answer gives
// the first control the focus; 0 keeps the focus the procedure chose.
constexpr uint32_t WM_INITDIALOG = 0x0110;

struct DialogItem {
  std::string class_name;  // "static", "edit", "button", "combobox"
  std::string text;
  int32_t id;
  uint32_t style;  // the control's own style bits; child and visible are added
  int32_t x, y, width, height;  // dialog units
};

struct DialogTemplate {
  uint32_t style;  // kStylePopup, kStyleCaption, ...; visible is added
  int32_t x, y, width, height;  // dialog units
  std::string title;
  std::vector<DialogItem> items;
};

// The program's dialog resources, by number.
void SetDialogResource(int32_t id, DialogTemplate dialog);
bool RemoveDialogResource(int32_t id);
std::optional<DialogTemplate> DialogResource(int32_t id);

// Pixels of dialog units.
int32_t DialogUnitsToPixelsX(int32_t units);
int32_t DialogUnitsToPixelsY(int32_t units);

// The dialog procedure: non-zero when it handled the message. What it leaves
// alone gets the default handling, except that closing the dialog sends it
// WM_COMMAND with kDialogCancel.
using DialogProc = std::function<MsgResult(WindowHandle dialog, uint32_t message, WParam p1, LParam p2)>;
constexpr int32_t kDialogOk = 1;
constexpr int32_t kDialogCancel = 2;

// What happens once the dialog is shown: the person at it. Called on the GUI
// thread unless the dialog ended during WM_INITDIALOG.
using DialogOpened = std::function<void(WindowHandle dialog)>;

// Runs the dialog of the resource: makes it (hidden), sends WM_INITDIALOG,
// disables the owner, shows the dialog, calls `opened`, and dispatches
// messages until the dialog procedure ends it. Returns the EndDialog result;
// 0 when a quit ended the loop; -1 when the dialog could not be made (not the
// GUI thread, no such resource, a window that could not be created): then
// the procedure saw no WM_INITDIALOG.
MsgResult DialogBox(int32_t resource, WindowHandle owner, const DialogProc& proc, LParam param,
                    const DialogOpened& opened = nullptr);

// Ends the running dialog with that result (GUI thread); false when it runs
// no dialog or was ended already.
bool EndDialog(WindowHandle dialog, MsgResult result);

// True while the dialog runs and has not been ended.
bool DialogRunning(WindowHandle dialog);

}  // namespace host
