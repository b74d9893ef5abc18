/*
 * Converts rectangles through one static native rectangle, so a RectToWin call overwrites the
 * previous result and WinToRect stores whatever it holds now.
 */
#include "runtime/platform/rect_helpers.h"

namespace mox {
namespace {

host::Rect shared_rect;

}  // namespace

host::Rect* RectToWin(const RectAngle* rect) {
  shared_rect = {rect->left, rect->top, rect->right, rect->bottom};
  return &shared_rect;
}

void WinToRect(RectAngle* rect) {
  rect->top = shared_rect.top;
  rect->left = shared_rect.left;
  rect->bottom = shared_rect.bottom;
  rect->right = shared_rect.right;
}

}  // namespace mox
