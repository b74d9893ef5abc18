// Native controls kept as data. A control is a child window of one of the
// built-in classes "button", "combobox", "static" and "edit"; its kind follows
// from the class and the low bits of its style. Controls are drawn simply into
// the parent's surface when the parent ends a paint; an owner-drawn button
// instead gets WM_DRAWITEM sent to its parent. A click on a button reaches the
// parent as WM_COMMAND (id | kButtonClicked << 16, the control's handle).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/display/display_types.h"

namespace host {

enum class ControlKind {
  kPushButton,
  kCheckBox,          // checked only by SetButtonChecked
  kAutoCheckBox,      // a click toggles the check
  kRadioButton,       // checked only by SetButtonChecked
  kAutoRadioButton,   // a click checks it and clears its auto radio siblings
  kGroupBox,
  kOwnerDrawnButton,
  kLabel,
  kEdit,
  kComboBox,
  kDropDownList,
};

// Styles of a "button" (the low four bits).
constexpr uint32_t kButtonPush = 0;
constexpr uint32_t kButtonDefaultPush = 1;
constexpr uint32_t kButtonCheckBox = 2;
constexpr uint32_t kButtonAutoCheckBox = 3;
constexpr uint32_t kButtonRadio = 4;
constexpr uint32_t kButtonGroupBox = 7;
constexpr uint32_t kButtonAutoRadio = 9;
constexpr uint32_t kButtonOwnerDrawn = 11;
// Styles of a "combobox" (the low two bits).
constexpr uint32_t kComboDropDown = 2;
constexpr uint32_t kComboDropDownList = 3;

const char* ControlKindName(ControlKind kind);

struct ControlInfo {
  ControlKind kind;
  int32_t id;
  std::string text;
  Rect rect;  // in the parent's client coordinates
  bool visible;
  bool enabled;
  bool checked;
  int32_t selection_start;  // edit fields
  int32_t selection_end;
  std::vector<std::string> items;  // combo boxes
  int32_t selected;                // -1 for none
};

// The control's data, or nothing when the handle names no control.
std::optional<ControlInfo> ControlOf(WindowHandle control);

// Check boxes and radio buttons; false for another window.
bool SetButtonChecked(WindowHandle control, bool checked);
bool ButtonChecked(WindowHandle control);

// Edit fields: the selected character range, clamped to the text.
bool SetEditSelection(WindowHandle control, int32_t start, int32_t end);

// Combo boxes: the new item's index, or -1.
int32_t AddComboItem(WindowHandle control, const std::string& text);
// -1 clears the selection; false for an index out of range.
bool SetComboSelection(WindowHandle control, int32_t index);
int32_t ComboSelection(WindowHandle control);

}  // namespace host
