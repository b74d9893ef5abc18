// Requests that read or change an open window: its attributes, its update
// region, its scroll position, and the native controls of its widgets.
#include "host/display/controls.h"
#include "host/display/display_windows.h"
#include "host/display/paint.h"
#include "runtime/processes/named_locks.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/gui_slots.h"
#include "runtime/platform/window_props.h"
#include "window/documents_link/doc_windows.h"
#include "window/events/park_table.h"
#include "window/requests/request_support.h"
#include "window/requests/requests.h"

namespace mox {
namespace {

constexpr int32_t kCheckedFlag = 2;  // check boxes and radio buttons

// 2050: value bit 0 = show; data1 = the widget's park slot.
void ShowControl(int32_t, Event* record) {
  Ref<ObjectHeader> parked = TakeParked(record->data1);
  Widgit* widget = AsWidget(parked.get());
  WindInfo* window = RequestWindow(record);
  if (window == nullptr || widget == nullptr || widget->handle == 0) return;
  widget->flags = (widget->flags & ~1) | (record->value & 1);
  host::ShowWindow(widget->handle, (record->value & 1) != 0 ? host::ShowMode::kShowNoActivate : host::ShowMode::kHide);
}

// 2099 'Wacc': a negative selector writes data1 to property selector & 0xFF,
// any other reads it.
void WindowAccess(int32_t, Event* record) {
  int32_t selector = record->value;
  record->value = 0;
  WindInfo* window = RequestWindow(record);
  if (window == nullptr) return;
  if (selector < 0) {
    Win_Set(window, record->data1, selector & 0xFF);
  } else {
    record->value = Win_Get(window, selector);
  }
}

// 2102 'InvR': value = top << 16 | left, data1 = bottom << 16 | right.
void InvalidateArea(int32_t, Event* record) {
  WindInfo* window = RequestWindow(record);
  if (window == nullptr) return;
  host::Rect r{static_cast<int16_t>(record->value & 0xFFFF), record->value >> 16,
               static_cast<int16_t>(record->data1 & 0xFFFF), record->data1 >> 16};
  host::InvalidateRect(window->handle, &r, false);
}

// 2107 'DcSc': data1 0 sets the position to value, 0x80000000 reads it.
void DocScroll(int32_t, Event* record) {
  WindInfo* window = RequestWindow(record);
  if (window == nullptr) return;
  record->value = DoDocScroll(window, record->value, record->data1 == 0 ? 1 : 0);
}

std::string TextOf(const Str* s) { return s == nullptr ? std::string() : std::string(s->Chars(), s->Length()); }

// 2108 'Draw': GooWidget = the widget whose control shows its text and state.
void DrawWidget(int32_t, Event*) {
  Ref<Widgit> widget = TakeGooWidget();
  ReleaseLock(NamedLock::kGooLok);
  if (!widget || widget->handle == 0) return;
  std::string text = TextOf(widget->text);
  if (widget->kind == FourCC("Labl")) text.append(64, ' ');
  host::SetWindowText(widget->handle, text);
  if (widget->kind == FourCC("CkBx") || widget->kind == FourCC("RadB")) {
    host::SetButtonChecked(widget->handle, (widget->flags & kCheckedFlag) != 0);
  }
  host::InvalidateRect(widget->handle, nullptr, true);
}

const char* ControlClass(int32_t control_class) {
  switch (control_class) {
    case 1: return "button";
    case 2: return "combobox";
    case 3: return "static";
    case 4: return "edit";
    default: return nullptr;
  }
}

// 2110: GooWidget = the widget, GooRect = its bounds or null; value = class
// << 28 | style, data2 = the class. The answer is data2 once the control is
// made, else 0.
void NewControl(int32_t, Event* record) {
  Ref<Widgit> widget = TakeGooWidget();
  Ref<RectAngle> bounds = TakeGooRect();
  ReleaseLock(NamedLock::kGooLok);
  int32_t style = record->value;
  record->value = 0;
  const char* class_name = ControlClass(record->data2);
  if (class_name == nullptr || !widget) return;
  host::WindowParams params;
  params.class_name = class_name;
  params.text = TextOf(widget->text);
  params.style = static_cast<uint32_t>(style & 0x0FFFFFFF) | host::kStyleChild | host::kStyleVisible;
  if (bounds) {
    params.x = bounds->left;
    params.y = bounds->top;
    params.width = bounds->right - bounds->left;
    params.height = bounds->bottom - bounds->top;
  }
  params.parent = IsNullRef(widget->window) ? 0 : widget->window->handle;
  params.control_id = widget->id & 0xFFFF;
  host::WindowHandle control = host::CreateWindow(params);
  if (control == 0) return;
  widget->handle = control;
  record->value = record->data2;
}

}  // namespace

void RegisterWindowAccessRequests() {
  SetGuiRequestHandler(kReqShowControl, &ShowControl);
  SetGuiRequestHandler(kReqWindowAccess, &WindowAccess);
  SetGuiRequestHandler(kReqInvalidate, &InvalidateArea);
  SetGuiRequestHandler(kReqDocScroll, &DocScroll);
  SetGuiRequestHandler(kReqDrawWidget, &DrawWidget);
  SetGuiRequestHandler(kReqNewControl, &NewControl);
}

}  // namespace mox
