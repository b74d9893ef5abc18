// The built-in control classes: their data, their procedure (clicks, typing)
// and their simple drawing into the parent's surface.
#include "host/display/controls.h"

#include <algorithm>

#include "host/display/display.h"
#include "host/display/display_state.h"
#include "host/display/display_windows.h"
#include "host/display/messages.h"

namespace host {
namespace {

using detail::ControlState;
using detail::State;
using detail::TheState;
using detail::WindowRec;

constexpr int32_t kCheckBoxSize = 13;
// The mark is the box less this inset on each side: 13 - 2 * 3 = 7 pixels square.
constexpr int32_t kCheckMarkInset = 3;
constexpr int32_t kGroupFrameTop = 6;
constexpr int32_t kComboArrowWidth = 16;

// For the other kinds a button press is swallowed: no pressed state, no capture and no
// notification.
bool Clickable(ControlKind kind) {
  switch (kind) {
    case ControlKind::kPushButton: case ControlKind::kCheckBox: case ControlKind::kAutoCheckBox:
    case ControlKind::kRadioButton: case ControlKind::kAutoRadioButton:
    case ControlKind::kOwnerDrawnButton:
      return true;
    default:
      return false;
  }
}

// Push buttons and owner-drawn buttons are clickable but hold no check, so SetButtonChecked
// refuses them.
bool Checkable(ControlKind kind) {
  return kind == ControlKind::kCheckBox || kind == ControlKind::kAutoCheckBox ||
         kind == ControlKind::kRadioButton || kind == ControlKind::kAutoRadioButton;
}

// Marks the whole control for redrawing, in its own coordinates, hence the origin 0, 0. The caller
// holds s.mu.
void InvalidateControl(State& s, WindowRec& c) {
  detail::AddUpdate(s, c, Rect{0, 0, RectWidth(c.rect), RectHeight(c.rect)}, true);
}

// A release inside a pressed button: the automatic check changes.
void ApplyClick(State& s, WindowRec& c) {
  ControlState& st = *c.control;
  // Only the automatic kinds change here. A plain check box or radio button keeps its state, and
  // the parent sets it with SetButtonChecked once it is told of the click.
  if (st.kind == ControlKind::kAutoCheckBox) st.checked = !st.checked;
  if (st.kind == ControlKind::kAutoRadioButton) {
    st.checked = true;
    // The group is every automatic radio button with the same parent; there is no finer division.
    // Only those that lose their check are redrawn here, as the clicked one was already marked by
    // the caller.
    for (auto& [handle, other] : s.windows) {
      if (handle == c.handle || other.parent != c.parent || !other.control ||
          other.control->kind != ControlKind::kAutoRadioButton || !other.control->checked) {
        continue;
      }
      other.control->checked = false;
      InvalidateControl(s, other);
    }
  }
}

// Types one character into an edit field, replacing the selection.
void TypeInto(ControlState& st, std::string* text, int32_t ch) {
  // The selection may run backwards, so its ends are put in order first.
  auto start = static_cast<std::size_t>(std::min(st.sel_start, st.sel_end));
  auto end = static_cast<std::size_t>(std::max(st.sel_start, st.sel_end));
  if (ch == 8) {
    // Backspace with nothing selected widens the range one character to the left; at the start of
    // the text it removes nothing.
    if (start == end && start > 0) --start;
    text->erase(start, end - start);
  } else {
    // In "abcd" with 1 to 3 selected, typing "x" gives "axd" and leaves the caret at 2. A
    // backspace then gives "ad" with the caret at 1.
    text->replace(start, end - start, 1, static_cast<char>(ch));
    ++start;
  }
  st.sel_start = st.sel_end = static_cast<int32_t>(start);
}

// The control's own handling of a message; nothing for one it leaves alone.
std::optional<MsgResult> ControlProc(WindowHandle h, uint32_t message, WParam p1, LParam p2) {
  State& s = TheState();
  WindowHandle parent = 0;
  uint32_t notification = 0;
  int32_t id = 0;
  {
    // The state changes inside this block, under the lock. A case that returns ends the handling
    // without a notification; one that breaks goes on to tell the parent.
    std::lock_guard<std::mutex> lock(s.mu);
    WindowRec* c = detail::FindWindowRec(s, h);
    if (!c || !c->control) return 0;
    ControlState& st = *c->control;
    switch (message) {
      case WM_LBUTTONDOWN:
        if (!Clickable(st.kind) || !c->enabled) return 0;
        st.pressed = true;
        // The control holds the capture for the length of the press; WM_LBUTTONUP gives it back if
        // it is still this control's.
        s.capture = h;
        InvalidateControl(s, *c);
        return 0;
      case WM_LBUTTONUP: {
        // A release counts only after a press on this same control, so a button pressed elsewhere
        // and let go here does nothing.
        if (!st.pressed) return 0;
        st.pressed = false;
        if (s.capture == h) s.capture = 0;
        InvalidateControl(s, *c);
        Point at = UnpackPoint(p2);
        // Letting go outside cancels the click: the control is drawn unpressed again, but its
        // check stays and the parent is not told.
        if (!RectContains(Rect{0, 0, RectWidth(c->rect), RectHeight(c->rect)}, at)) return 0;
        ApplyClick(s, *c);
        notification = kButtonClicked;
        break;
      }
      case WM_CHAR: {
        auto ch = static_cast<int32_t>(p1);
        // Only edit fields take characters, and of those only backspace (8) and printable ASCII,
        // 32 to 126.
        if (st.kind != ControlKind::kEdit || !(ch == 8 || (ch >= 32 && ch <= 126))) return 0;
        TypeInto(st, &c->text, ch);
        InvalidateControl(s, *c);
        notification = kEditChange;
        break;
      }
      default:
        return std::nullopt;
    }
    // Copied while the lock is held, because the record behind c must not be used after it is
    // released.
    parent = c->parent;
    id = c->control_id;
  }
  // Sent without the lock, since the parent's handler may call ControlOf or SetButtonChecked,
  // which take it. The id goes in the low 16 bits and the notification above it: id 7 with code 1
  // gives 0x10007, and id -1 becomes 0xFFFF.
  SendMessage(parent, WM_COMMAND, static_cast<WParam>(id & 0xFFFF) | (static_cast<WParam>(notification) << 16),
              static_cast<LParam>(h));
  return 0;
}

MsgResult ControlWindowProc(WindowHandle h, uint32_t message, WParam p1, LParam p2) {
  // An empty result differs from 0: it passes the message on to the default procedure, while 0
  // means it was dealt with here.
  std::optional<MsgResult> result = ControlProc(h, message, p1, p2);
  return result ? *result : DefaultWindowProc(h, message, p1, p2);
}

// Calls `change` on the control's state under the lock; false for a window
// that is not a control or that `change` refuses.
template <typename F>
bool ChangeControl(WindowHandle control, F change) {
  // Since the lock is held while change runs, change must not call anything that takes it again.
  // It should refuse before it alters anything, because a refusal skips the redraw.
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* c = detail::FindWindowRec(s, control);
  if (!c || !c->control || !change(*c, *c->control)) return false;
  InvalidateControl(s, *c);
  return true;
}

}  // namespace

const char* ControlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kPushButton: return "push-button";
    case ControlKind::kCheckBox: return "check-box";
    case ControlKind::kAutoCheckBox: return "auto-check-box";
    case ControlKind::kRadioButton: return "radio-button";
    case ControlKind::kAutoRadioButton: return "auto-radio-button";
    case ControlKind::kGroupBox: return "group-box";
    case ControlKind::kOwnerDrawnButton: return "owner-drawn-button";
    case ControlKind::kLabel: return "label";
    case ControlKind::kEdit: return "edit";
    case ControlKind::kComboBox: return "combo-box";
    case ControlKind::kDropDownList: return "drop-down-list";
  }
  // Reached only by a value that has no case above.
  return "?";
}

std::optional<ControlInfo> ControlOf(WindowHandle control) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* c = detail::FindWindowRec(s, control);
  if (!c || !c->control) return std::nullopt;
  const ControlState& st = *c->control;
  // A copy of the state at this moment, which later changes do not reach. The values are given by
  // position, so their order must follow the fields of ControlInfo.
  return ControlInfo{st.kind,      c->control_id, c->text,    c->rect,     c->visible, c->enabled,
                     st.checked,   st.sel_start,  st.sel_end, st.items,    st.selected};
}

bool SetButtonChecked(WindowHandle control, bool checked) {
  // Unlike a click, this sends no WM_COMMAND and leaves the other radio buttons of the group as
  // they are.
  return ChangeControl(control, [&](WindowRec&, ControlState& st) {
    if (!Checkable(st.kind)) return false;
    st.checked = checked;
    return true;
  });
}

bool ButtonChecked(WindowHandle control) {
  std::optional<ControlInfo> info = ControlOf(control);
  return info && info->checked;
}

bool SetEditSelection(WindowHandle control, int32_t start, int32_t end) {
  return ChangeControl(control, [&](WindowRec& c, ControlState& st) {
    if (st.kind != ControlKind::kEdit) return false;
    auto length = static_cast<int32_t>(c.text.size());
    st.sel_start = std::clamp(start, 0, length);
    // A negative end means the end of the text. For "hello", 0 and -1 select 0 to 5, and 3 and 99
    // select 3 to 5.
    st.sel_end = std::clamp(end < 0 ? length : end, 0, length);
    return true;
  });
}

int32_t AddComboItem(WindowHandle control, const std::string& text) {
  // Stays -1 when the window is not a combo box or drop-down list; otherwise it becomes the new
  // item's index, 0 for the first.
  int32_t index = -1;
  ChangeControl(control, [&](WindowRec&, ControlState& st) {
    if (st.kind != ControlKind::kComboBox && st.kind != ControlKind::kDropDownList) return false;
    st.items.push_back(text);
    index = static_cast<int32_t>(st.items.size()) - 1;
    return true;
  });
  return index;
}

bool SetComboSelection(WindowHandle control, int32_t index) {
  return ChangeControl(control, [&](WindowRec& c, ControlState& st) {
    if (st.kind != ControlKind::kComboBox && st.kind != ControlKind::kDropDownList) return false;
    // -1 is allowed and clears both the selection and the text. With three items, -1 to 2 are
    // accepted.
    if (index < -1 || index >= static_cast<int32_t>(st.items.size())) return false;
    st.selected = index;
    c.text = index < 0 ? std::string() : st.items[static_cast<std::size_t>(index)];
    return true;
  });
}

int32_t ComboSelection(WindowHandle control) {
  // Returns -1 too for a window that is not a control.
  std::optional<ControlInfo> info = ControlOf(control);
  return info ? info->selected : -1;
}

namespace detail {

void RegisterControlClassesLocked(State& s) {
  // The four classes share one procedure, which tells the controls apart by the kind in their
  // ControlState. The caller holds the lock.
  auto proc = std::make_shared<const WindowProc>(ControlWindowProc);
  for (const char* name : {"button", "combobox", "static", "edit"}) {
    s.classes[name] = ClassRec{name, proc, Brush::kLightGrey};
  }
}

std::optional<ControlState> ControlStateFor(const std::string& class_key, uint32_t style) {
  ControlState st;
  if (class_key == "button") {
    // Only the low four bits name the button type. Any type without a case, the default push
    // button included, becomes a push button.
    switch (style & 0xF) {
      case kButtonCheckBox: st.kind = ControlKind::kCheckBox; break;
      case kButtonAutoCheckBox: st.kind = ControlKind::kAutoCheckBox; break;
      case kButtonRadio: st.kind = ControlKind::kRadioButton; break;
      case kButtonGroupBox: st.kind = ControlKind::kGroupBox; break;
      case kButtonAutoRadio: st.kind = ControlKind::kAutoRadioButton; break;
      case kButtonOwnerDrawn: st.kind = ControlKind::kOwnerDrawnButton; break;
      default: st.kind = ControlKind::kPushButton; break;
    }
  } else if (class_key == "static") {
    st.kind = ControlKind::kLabel;
  } else if (class_key == "edit") {
    st.kind = ControlKind::kEdit;
  } else if (class_key == "combobox") {
    st.kind = (style & 3) == kComboDropDownList ? ControlKind::kDropDownList : ControlKind::kComboBox;
  } else {
    // No value means that the class is not one of the built-in four, so its window has no control
    // state.
    return std::nullopt;
  }
  return st;
}

void DrawControlLocked(State& s, WindowRec& c, const Rect& parent_clip) {
  // The clip comes in the parent's coordinates and is shifted into the control's: for a control at
  // 140, 64 the parent's point 150, 70 becomes 10, 6. The caller holds the lock, and c.control
  // must be set.
  DrawContext dc = ContextLocked(s, c, OffsetRect(parent_clip, -c.rect.left, -c.rect.top));
  const ControlState& st = *c.control;
  Rect all{0, 0, RectWidth(c.rect), RectHeight(c.rect)};
  const Rgb white = BrushColour(Brush::kWhite), grey = BrushColour(Brush::kLightGrey);
  const Rgb dark = BrushColour(Brush::kDarkGrey), black = BrushColour(Brush::kBlack);
  switch (st.kind) {
    case ControlKind::kPushButton:
      FillLocked(s, dc, all, st.pressed ? dark : grey);
      FrameLocked(s, dc, all, black);
      break;
    case ControlKind::kCheckBox: case ControlKind::kAutoCheckBox:
    case ControlKind::kRadioButton: case ControlKind::kAutoRadioButton: {
      FillLocked(s, dc, all, grey);
      // Centres the box in the height: in a control 24 high, top is (24 - 13) / 2 = 5, so the box
      // runs from 5 to 18 and the mark from 8 to 15.
      int32_t top = (all.bottom - kCheckBoxSize) / 2;
      Rect box{0, top, kCheckBoxSize, top + kCheckBoxSize};
      FillLocked(s, dc, box, white);
      FrameLocked(s, dc, box, black);
      if (st.checked) {
        FillLocked(s, dc, Rect{kCheckMarkInset, top + kCheckMarkInset, kCheckBoxSize - kCheckMarkInset,
                               top + kCheckBoxSize - kCheckMarkInset}, black);
      }
      break;
    }
    case ControlKind::kGroupBox:
      // Only the frame is drawn; the inside is not filled, so what is already drawn there stays.
      FrameLocked(s, dc, Rect{0, kGroupFrameTop, all.right, all.bottom}, black);
      break;
    case ControlKind::kLabel:
      FillLocked(s, dc, all, grey);
      break;
    case ControlKind::kEdit:
      FillLocked(s, dc, all, white);
      FrameLocked(s, dc, all, black);
      break;
    case ControlKind::kComboBox: case ControlKind::kDropDownList: {
      FillLocked(s, dc, all, white);
      FrameLocked(s, dc, all, black);
      // The arrow field is painted over the right end of the frame, at the control's full height.
      Rect arrow{all.right - kComboArrowWidth, 0, all.right, all.bottom};
      FillLocked(s, dc, arrow, grey);
      FrameLocked(s, dc, arrow, black);
      break;
    }
    case ControlKind::kOwnerDrawnButton:
      break;  // its parent draws it (WM_DRAWITEM)
  }
}

}  // namespace detail
}  // namespace host
