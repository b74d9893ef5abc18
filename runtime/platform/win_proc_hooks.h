// The window manager's routines that the window procedure, the tick and the
// start-up call. The window manager sits above this layer and installs them
// (InstallWinProcHooks) before WinMain runs. Until then there is no window
// manager: every routine does nothing, answers 0 (the message then gets the
// default handling) or null.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/platform/native_windows.h"
#include "runtime/platform/window_records.h"
#include "runtime/processes/process_rec.h"

namespace mox {

struct WinProcHooks {
  // Start-up: binds 'Sys!', makes the main window, starts the main process,
  // draws the two trash icons into the buffers. Null when started, else why
  // the start-up cannot go on.
  const char* (*system_inits)(IntArray* can_icon, IntArray* trash_icon) = nullptr;

  // Menus: the command code of native item index i (3333 + i), the number of
  // codes, and the dispatch of a chosen command.
  int32_t (*menu_code_count)() = nullptr;
  int32_t (*menu_code_at)(int32_t index) = nullptr;
  void (*menu_dispatch)(int32_t code, WindInfo* window, ProcessRec* owner) = nullptr;

  // Mouse and keys: non-zero when handled.
  int32_t (*do_key_down)(NativeHandle handle, int32_t key) = nullptr;
  int32_t (*mouse_in_docx)(NativeHandle handle, int32_t kind) = nullptr;
  void (*frame_cursor)(NativeHandle handle, int32_t screen_point) = nullptr;
  void (*popup_done)(int32_t flag) = nullptr;
  void (*clear_hilites)() = nullptr;

  // Window handlers.
  int32_t (*hiden_die)(int32_t reason, WindInfo* window) = nullptr;
  int32_t (*windo_resized)(NativeHandle handle) = nullptr;
  int32_t (*windo_activ8)(WindInfo* window, int32_t flag) = nullptr;
  // Selects the content's pixel buffer as the paint source (SetPaintSource)
  // and leaves the vertical offset in out's top and the horizontal one in its
  // left; non-zero when there is a content to paint.
  int32_t (*windo_painting)(NativeHandle handle, RectAngle* out) = nullptr;
  void (*carat_blink_chk)(int32_t flag) = nullptr;
  int32_t (*scroll_some)(NativeHandle handle, int32_t bar, int32_t request) = nullptr;
  int32_t (*prog_bar_scale)(WindInfo* window, int32_t width) = nullptr;
  // The highlighted hot rectangle of a content into rect; non-zero when there is one.
  int32_t (*get_hot_rect)(int32_t ignored, NativeHandle handle, ObjectHeader* content, RectAngle* rect) = nullptr;

  // The tick: the sleep-and-delay counter of Delay, the delayed-event step,
  // the busy-title step of the first busy window.
  int32_t (*sleep_counter)() = nullptr;
  void (*delaying)() = nullptr;
  void (*busy_title_step)() = nullptr;
};

// Installs the routines; a null member puts the stand-in in its place.
void InstallWinProcHooks(const WinProcHooks& hooks);

const WinProcHooks& WinProc();

}  // namespace mox
