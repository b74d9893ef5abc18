// Helpers through which generated code converts rectangle records to the
// platform's rectangle shape and reaches a record's native handle. Records
// keep top, left, bottom, right in data words 2 to 5; the platform's shape is
// left, top, right, bottom.
#pragma once

#include <cstdint>

#include "host/display/geometry.h"
#include "runtime/platform/window_records.h"

namespace mox {

// Fills the shared native rectangle (GUI thread only) from the record and
// returns its address.
host::Rect* RectToWin(const RectAngle* rect);

// Stores the shared native rectangle back into the record.
void WinToRect(RectAngle* rect);

// Data words 2 to 5 taken in place as a native rectangle: word 2 is read as
// its left side, word 3 its top, word 4 its right, word 5 its bottom. The
// window procedure fills and reads records this way.
class RectWords {
 public:
  explicit RectWords(RectAngle* rect) : rect_(rect) {}
  host::Rect Get() const { return {rect_->top, rect_->left, rect_->bottom, rect_->right}; }
  void Set(const host::Rect& r) {
    rect_->top = r.left;
    rect_->left = r.top;
    rect_->bottom = r.right;
    rect_->right = r.bottom;
  }

 private:
  RectAngle* rect_;
};

// Data word 16 of a window or widget record: its native handle.
inline void SetWinHandle(Widgit* record, NativeHandle handle) { record->handle = handle; }
inline NativeHandle GetWinHandle(const Widgit* record) { return record->handle; }

}  // namespace mox
