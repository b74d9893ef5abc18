// What the log-text routines ask of the window system, which sits above the
// run time and installs its answers at start-up. Until then there are no
// windows, widgets or pixel buffers, every system value reads 0 and no
// modifier key is down.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"

namespace mox {

// A widget as WgtDescr names it: its kind and the number its call-back object
// answers to the name request. Kind 0: no widget.
struct WidgetName {
  int32_t kind;
  int32_t number;
};

// The current pixel buffer and its shape (null: none).
struct CurrentPixels {
  IntArray* buffer;
  int32_t row_bytes;
  int32_t rows;
};

struct FormatHooks {
  // The id code of the document window ('Wind', 'Dlog' or 'mDlg' with a
  // native window) that n names, else 0.
  int32_t (*doc_window_code)(int32_t n) = nullptr;
  WidgetName (*widget_name)(const ObjectHeader* widget) = nullptr;
  int32_t (*sys_value)(int32_t n) = nullptr;
  int32_t (*modifier_word)() = nullptr;
  CurrentPixels (*current_pixels)() = nullptr;
};

// Installs the answers; a null member puts the stand-in in its place.
void InstallFormatHooks(const FormatHooks& hooks);

int32_t DocWindowCode(int32_t n);
WidgetName NameOfWidget(const ObjectHeader* widget);  // {0, 0} for null
int32_t SysValue(int32_t n);
// Bit 0x10000 mirrors Caps Lock.
int32_t ModifierWord();
CurrentPixels CurrentPixBuf();

}  // namespace mox
