// The GUI thread's mouse, key, menu-command and popup-menu handlers, as the
// window procedure and the request executor call them.
#pragma once

#include <cstdint>

#include "runtime/processes/event.h"
#include "runtime/platform/native_windows.h"
#include "runtime/platform/window_records.h"
#include "runtime/processes/process_rec.h"
#include "runtime/objects/ref.h"

namespace mox {

// A chosen menu command: "eXit" and "Quit" set the quit-requested flag (bit
// 23); "UnDo" and "Undo" start the undo (Start_Undo); any other command goes
// to the process for it (AutoDestin8), data2 the window's id.
void MenuDispatch(int32_t code, WindInfo* window, ProcessRec* process);

// Ends a pending popup request: flag 0 marks its menu closed; then, and on
// a later call (the tick passes -1) for a menu already closed, the request
// is answered -1 and no longer pending.
void PopupDone(int32_t flag);

// Opens a popup menu of the lines at the point for the pending popup
// request. Until popup menus are built no menu can be tracked: the menu is
// marked closed, so the next PopupDone answers -1. Consumes lines.
void Do_PopMen(int32_t point, Ref<ObjectHeader> lines, int32_t lift, ProcessRec* sender);

// Until the mouse and key handlers are built: keys and document mouse
// messages are not consumed (0), the frame cursor and the highlights stay.
int32_t Do_KeyDown(NativeHandle handle, int32_t key);
int32_t Mouse_InDocX(NativeHandle handle, int32_t kind);
void Frame_Cursor(NativeHandle handle, int32_t screen_point);
void Clear_Hilites();

}  // namespace mox
