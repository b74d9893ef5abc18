// What the window manager asks of the documents layer.
#include "window/documents_link/documents_calls.h"

namespace mox {

// Stand-ins until the documents layer is built.
void Start_Undo(int32_t, WindInfo*, ProcessRec*) {}
void UndoMenuText(Ref<Str>) {}
void Menu_Undo(int32_t, const char*) {}
void AddWinDrop(int32_t, Widgit*, WindInfo*) {}
int32_t Get_HotRect(int32_t, NativeHandle, ObjectHeader*, RectAngle*) { return 0; }

}  // namespace mox
