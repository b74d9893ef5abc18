// The GUI thread's window handlers behind the window procedure and the
// request executor: opening, hiding and activating windows, resizing and
// painting document windows, and the caret blink.
#pragma once

#include <cstdint>

#include "runtime/platform/native_windows.h"
#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Window flag bits.
constexpr int32_t kWinVisible = 1;
constexpr int32_t kWinActive = 8;

// The native window of the active framework window (0 for none).
NativeHandle ActiveHandle();
void SetActiveHandle(NativeHandle handle);

// Opens a window of the kind with the bounds (the client area in screen
// coordinates; null: the default place and size), the title (consumed; null:
// the program's class name), the native style and the owner process code. A
// 'Wind' or 'mDlg' window gets the menu bar when there is one, and then
// reuses the first closed window whose 5 seconds have passed. A window
// without an id takes a window number. A new reference, or null.
Ref<WindInfo> OpenWinWin(const RectAngle* bounds, Ref<Str> title, int32_t style, int32_t kind, int32_t owner_code);

// The recorded default size (height << 16 | width) of windows opened
// without bounds; 0x80008000 until the first such window is made.
int32_t DefaultWinSize();
void SetDefaultWinSize(int32_t size);

// The window manager's Rectify_MyWin (runtime/platform/window_manager_hooks.h):
// the record's bounds become the native client area in screen coordinates;
// with a packed change (height << 16 | width) the window is resized by it
// instead. Widgets that follow the window's edges follow a change of size.
// The record, or null for a handle without one.
WindInfo* RectifyMyWin(NativeHandle handle, int32_t change);

// Moves and sizes the widgets of the sibling chain that follow the window's
// edges (flag bits 16-19) by the height and width change, and their children
// by the changes of their own edges. The offset has no effect.
void AutoSizeWigs(Widgit* first, int32_t offset, int32_t dh, int32_t dw);

// Hides the window and logs "# Hid " + reason + " " + id + the callers'
// checkpoints; a visible one loses its visible bit (and the kept-on-top
// place) and counts one visible window less. Returns 0.
int32_t HidenDie(int32_t reason, WindInfo* window);

// Activates (the low half of flag non-zero) or deactivates the window:
// 'wAct' with value 1 or 0 goes to the owner of each window whose active bit
// changes, the one losing it first. Returns 0.
int32_t Windo_Activ8(WindInfo* window, int32_t flag);

// Takes the window's bounds from its native window. A document window (its
// first widget a 'DocX', 'Imag' or 'TxtD' content) posts 'SizW' (data1 the
// client size) to its owner; an image or a big text gets its scroll ranges
// anew (AdjImgScro), and a 'DocX' content whose drawing no longer fits is
// drawn anew. 1 for a document window, else 0.
int32_t Windo_Resized(NativeHandle handle);

// Selects the content to paint; until document windows are built there is
// none: 0.
int32_t Windo_Painting(NativeHandle handle, RectAngle* out);

// Every 400 ms (flag 1) runs the periodic listeners and, without an active
// window, looks for the front window every 16th call. (The caret of a big
// text comes with document windows.)
void Carat_Blink_Chk(int32_t flag);

// The count of blink steps; a window losing the activation sets it to 12.
constexpr int32_t kBlinkRestart = 12;
void SetBlinkCounter(int32_t n);

// The first active document window of the list, which becomes the active
// one; null when none.
WindInfo* Find_Front_Win();

// The next window of the list after the window (null: from the start) that
// is a 'Wind', 'Dlog' or 'mDlg' with a native window, or null.
WindInfo* NextDocWin(const WindInfo* window);

// The mouse buttons (bits 29-31 of MouseState) | 0x10000000 | the modifier
// field (1 Caps Lock, 2 Shift, 4 Control, 8 the application key, 16 and 32
// set by the key handlers), read from the keyboard first when stale.
int32_t GetSysState();

// The last mouse point (v << 16 | h, screen) less the window's top left,
// each half on its own; the point itself for null.
int32_t MouseInWin(const WindInfo* window);

}  // namespace mox
