// What the window manager asks of the documents layer (undo, drop targets of
// windows, hot rectangles). Until that layer is built there is no undo
// buffer, no window drop target and no hot rectangle: the calls do nothing
// and answer 0.
#pragma once

#include <cstdint>

#include "runtime/platform/native_windows.h"
#include "runtime/platform/window_records.h"
#include "runtime/processes/process_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

void Start_Undo(int32_t how, WindInfo* window, ProcessRec* process);
// The Undo item's text. Consumes text.
void UndoMenuText(Ref<Str> text);
void Menu_Undo(int32_t state, const char* text);
void AddWinDrop(int32_t flags, Widgit* widget, WindInfo* window);
// The highlighted hot rectangle of a content into rect; 1 when there is one.
int32_t Get_HotRect(int32_t ignored, NativeHandle handle, ObjectHeader* content, RectAngle* rect);

}  // namespace mox
