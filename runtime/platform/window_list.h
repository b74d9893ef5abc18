// The window list, the deferred-destroy list and the count of visible
// windows. They have no lock: only the GUI thread creates, shows and closes
// windows (other threads reach it through GUI requests).
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"

namespace mox {

// Links the window into the window list: the first window is the head; any
// other kind goes right after the head (newest first there); an 'MBar'
// record goes in front and becomes the head.
void LinkWindowRec(WindInfo* window, int32_t kind);

// Takes the window out of the window list. With defer set, its destroy due
// time becomes NowSeconds() + 5 and it goes at the end of the
// deferred-destroy list. Always ends the window's busy state (unPacifyWin).
void UnlinkWindowRec(WindInfo* window, int32_t defer);

// The same two, then releasing the caller's reference.
void AddWinRec(Ref<WindInfo> window, int32_t kind);
void RemoveWinRec(Ref<WindInfo> window, int32_t defer);

// The next window of the list; the head for null.
WindInfo* NextWindow(const WindInfo* window);

// The first entry of the deferred-destroy list, or null; taking it unlinks it.
WindInfo* DeferredWindows();
WindInfo* TakeDeferredWindow();

// The window if it is the given record or has the given id (a window id
// carried in a reference slot), is a 'Wind', 'Dlog' or 'mDlg' and has a
// native window; else null.
WindInfo* FindDocWindow(const ObjectHeader* window_or_id);

// The window record of a native window (never the menu-bar holder, whose
// handle is a menu), or null.
WindInfo* FindWindowByHandle(NativeHandle handle);

// The next widget in preorder: the first child, else the next sibling, else
// the next sibling of the nearest ancestor that has one; null at the end
// (the walk stops at a widget without parent and next sibling) and for null.
Widgit* WgtTreeNext(const Widgit* widget);

// The first widget of the window's widget tree, in preorder, that is the
// given widget or has the given native handle (0 matches none); null when none.
Widgit* FindWidgetIn(const WindInfo* window, NativeHandle handle, const Widgit* widget);

// The count of visible windows. Up_Win_Cnt counts one more; Down_Win_Cnt one
// less, and once the count is 0 or less sends '0Win' from 'Sys!' to the main
// process.
int32_t VisibleWindowCount();
void Up_Win_Cnt();
void Down_Win_Cnt();

// The native window in front (shared with the message loop and the dialogs).
NativeHandle WindowInFront();
void SetWindowInFront(NativeHandle handle);

}  // namespace mox
