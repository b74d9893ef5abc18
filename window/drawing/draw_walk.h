// Asking the GUI thread to draw widget trees, and the renderer's small
// window routines: drawing a window now, releasing a held window, the
// window-kind test, the default window operations, the blank string.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"
#include "runtime/platform/window_records.h"
#include "runtime/processes/event.h"
#include "runtime/text/strings.h"
#include "window/windows/framework_classes.h"

namespace mox {

// The 'Draw' request for the widget (borrowed), then, depth first, for its
// children, first child first; then once more for the widget when its flag
// word holds drawing (0x10000000). Sends only: any thread.
void DrawParts(Widgit* widget);

// For a 'Draw' event whose data2 names a visible window: the window becomes
// the drawing window and DrawParts runs on each of its top-level widgets.
// Other events are left alone. Borrows the event.
void DrawEvent(const Event* event);

// DrawMyWindow(flags, no rectangle, window); its result code.
int32_t DrawWindNow(int32_t flags, WindInfo* window);

// SetDrawHold(window, 0), which redraws it; nothing for null.
void ReleaseHold(WindInfo* window);

// 1 for 'Dlog', 'MBar' and 'Wind', else 0.
int32_t IsWinKind(int32_t code);

// The object itself, or for null the shared default window operations (made
// at the first call, never freed); logs " (DefWinOp) " with the object's
// operation code and whether it was just made. Borrowed.
WindowOps* DefaultWinOps(WindowOps* ops);

// The static string " ".
Ref<Str> OneBlank(int32_t unused);

// AsWindow of the record or id. The first argument is not read.
WindInfo* AsWindowOf(int32_t unused, const ObjectHeader* window_or_id);

}  // namespace mox
