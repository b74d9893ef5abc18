/*
 * Keeps the program's current cursor shape and applies it to the host pointer. The shape number
 * and the matching pointer are recorded together, so that answering a cursor query or restoring
 * the cursor can set the pointer again without a new request. A window's own shape is only stored
 * in its record here, and a busy window overrides the pointer without touching the recorded state.
 */
#include "runtime/platform/cursors.h"

#include "host/display/display_windows.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_int.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_concat.h"
#include "runtime/platform/window_list.h"

namespace mox {
namespace {

// GUI thread only.
int32_t current_shape = 0;
bool have_cursor = false;  // no cursor set yet
host::PointerShape current_cursor = host::PointerShape::kArrow;
WindInfo* cursor_owner = nullptr;

host::PointerShape CursorOf(int32_t shape) {
  // Tested before the switch, because its default would turn negative shapes into the arrow.
  if (shape < 0) return host::PointerShape::kWait;
  switch (shape) {
    case 1: return host::PointerShape::kIBeam;
    case 2: return host::PointerShape::kCross;
    case 3: return host::PointerShape::kSizeNwse;
    case 4: return host::PointerShape::kSizeWe;
    case 5: return host::PointerShape::kSizeNs;
    default: return host::PointerShape::kArrow;
  }
}

// Sets the cursor and records it as the current one.
void SetCursor(host::PointerShape cursor) {
  current_cursor = cursor;
  have_cursor = true;
  host::SetPointerShape(cursor);
}

}  // namespace

int32_t SetCursorShape(int32_t shape, WindInfo* window) {
  if (!IsNullRef(window) && shape >= 0) {
    // Replaces the high 16 bits and keeps the low ones: shape 2 on a word ending in 0x0007 gives
    // 0x00020007.
    window->colour_word = static_cast<int32_t>(static_cast<uint32_t>(shape) << 16 |
                                               (static_cast<uint32_t>(window->colour_word) & 0xFFFF));
    cursor_owner = nullptr;
    if (DebugLogOpen()) {
      WriteDebugLog(StrCat(0, CatNum(MakeStr("  *SetCurs* ", 0, 0), shape, MakeStr(" ", 1, 0)), CodeToStr(window->id)));
    }
    return current_shape;
  }
  // An unchanged shape neither logs nor sets the pointer again; RestoreCursor does the latter.
  if (shape == current_shape) return shape;
  // Only the pattern 1000 in the top four bits is the quiet form: 0x80000003 becomes 3 without a
  // log line, while -1 has 1111 there, stays negative and gives the wait cursor.
  if ((static_cast<uint32_t>(shape) & 0xF0000000u) == 0x80000000u) {
    shape &= 0xFFFF;
  } else if (DebugLogOpen() && (shape >= 0 || current_shape != 0)) {
    WriteDebugLog(CatNum(CatNum(MakeStr("  *SetCurs* ", 0, 0), shape, MakeStr("/", 1, 0)), current_shape, nullptr));
  }
  current_shape = shape;
  SetCursor(CursorOf(shape));
  return shape;
}

void ArrowCursor() {
  cursor_owner = nullptr;
  // A negative shape stays recorded, so after the arrow is shown here RestoreCursor brings the
  // wait cursor back.
  if (current_shape > 0) {
    current_shape = 0;
    current_cursor = host::PointerShape::kArrow;
    have_cursor = true;
  }
  host::SetPointerShape(host::PointerShape::kArrow);
}

int32_t CursorForWindow(NativeHandle handle) {
  WindInfo* window = FindWindowByHandle(handle);
  if (window == nullptr) return 0;
  // The wait pointer is set directly and not recorded, so the current cursor returns at the next
  // query once the window is no longer busy.
  if (window->busy != 0) {
    host::SetPointerShape(host::PointerShape::kWait);
    return 1;
  }
  if (!have_cursor) return 0;
  host::SetPointerShape(current_cursor);
  return 1;
}

int32_t CurrentCursorShape() { return current_shape; }

void RestoreCursor() { host::SetPointerShape(have_cursor ? current_cursor : host::PointerShape::kArrow); }

WindInfo* CursorOwner() { return cursor_owner; }
void SetCursorOwner(WindInfo* window) { cursor_owner = window; }

}  // namespace mox
