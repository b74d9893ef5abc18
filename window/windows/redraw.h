// Redraw requests of a window: the owner's content is drawn anew (by its
// call-back object, on the main process) and the window invalidated, unless
// the window holds drawing.
#pragma once

#include <cstdint>

#include "runtime/platform/window_records.h"

namespace mox {

constexpr int32_t kHoldDrawing = 0x10000000;     // window flag
constexpr int32_t kContentDrawing = 0x4000000;   // content widget flag: drawn by its owner

// Result codes of DrawMyWindow.
enum : int32_t {
  kDrawNotMain = -1,      // not the main process: only invalidated
  kDrawAsked = 0,         // the call-back object was asked to draw
  kDrawHeld = 1,          // the window holds drawing
  kDrawNoContent = 2,
  kDrawContentIdle = 3,   // the content does not draw
  kDrawOwnPixels = 4,     // the content keeps its own pixel area
};

// On the main process: a window that holds drawing is left alone; else its
// document content, when it has the drawing flag and no pixel area of its
// own, is drawn by the window's call-back object (WgtCallFwd operation 0
// with the content and the flags: only a live framework window is asked). In every case the whole window is invalidated
// (InvalRect). With Caps Lock on, logs "% DrawMyWin " + id + " " + code and
// the two calling checkpoints. The rectangle is not used. Returns the code.
int32_t DrawMyWindow(int32_t flags, const RectAngle* rect, WindInfo* window);

// flag set: the window holds drawing; clear: it no longer does and is
// redrawn (even when it did not hold drawing). Nothing for null.
void SetDrawHold(WindInfo* window, int32_t flag);

}  // namespace mox
