// The window manager's routines that the window records call. The window
// manager sits above them and installs its own at start-up. Until then:
// - Async_Msg posts the event asynchronously to the target, or to the
//   calling process without one, from 'Sys!' when fromSystem is set (the
//   process event filters and the window-owner rule come with the manager);
// - unPacifyWin does nothing (no window is busy without the manager);
// - Rectify_MyWin reads the native window's client area into the record's
//   bounds, or resizes it by a packed change (height << 16 | width); the
//   manager adds its resizing of widgets.
#pragma once

#include <cstdint>

#include "runtime/platform/native_windows.h"
#include "runtime/processes/process_rec.h"

namespace mox {

class WindInfo;

struct WindowManagerHooks {
  void (*async_msg)(int32_t from_system, int32_t what, int32_t value, int32_t data1, int32_t data2,
                    ProcessRec* target) = nullptr;
  void (*unpacify_win)(WindInfo* window) = nullptr;
  WindInfo* (*rectify_my_win)(NativeHandle handle, int32_t change) = nullptr;
};

// Installs the routines; a null member puts the stand-in in its place.
void InstallWindowManagerHooks(const WindowManagerHooks& hooks);

void Async_Msg(int32_t from_system, int32_t what, int32_t value, int32_t data1, int32_t data2, ProcessRec* target);
void unPacifyWin(WindInfo* window);
WindInfo* Rectify_MyWin(NativeHandle handle, int32_t change);

}  // namespace mox
