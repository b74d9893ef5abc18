// The GUI thread's window handlers behind the window procedure and the
// request executor: opening, hiding and activating windows, resizing and
// painting document windows, and the caret blink.
#pragma once

#include <cstdint>

#include "runtime/platform/native_windows.h"
#include "runtime/platform/window_records.h"
#include "runtime/ref.h"
#include "runtime/strings.h"

namespace mox {

// Window flag bits.
constexpr int32_t kWinVisible = 1;
constexpr int32_t kWinActive = 8;

// The native window of the active framework window (0 for none).
NativeHandle ActiveHandle();
void SetActiveHandle(NativeHandle handle);

// Opens a window: a new reference, or null. Until the window handlers are
// built no window can be opened: null.
Ref<WindInfo> OpenWinWin(const RectAngle* bounds, Ref<Str> title, int32_t style, int32_t kind, int32_t owner_code);

// Hides the window and logs "# Hid " + reason + " " + id + the callers'
// checkpoints; a visible one loses its visible bit (and the kept-on-top
// place) and counts one visible window less. Returns 0.
int32_t HidenDie(int32_t reason, WindInfo* window);

// Activates (the low half of flag non-zero) or deactivates the window:
// 'wAct' with value 1 or 0 goes to the owner of each window whose active bit
// changes, the one losing it first. Returns 0.
int32_t Windo_Activ8(WindInfo* window, int32_t flag);

// Takes the window's bounds from its native window. No window has a
// document content until document windows are built: 0 (not handled).
int32_t Windo_Resized(NativeHandle handle);

// Selects the content to paint; until document windows are built there is
// none: 0.
int32_t Windo_Painting(NativeHandle handle, RectAngle* out);

// The caret blink; until big-text contents exist there is no caret.
void Carat_Blink_Chk(int32_t flag);

}  // namespace mox
