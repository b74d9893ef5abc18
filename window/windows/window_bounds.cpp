// Keeping window records equal to their native client areas, the widgets
// that follow their window's edges, and telling a document window's owner
// of a new size.
#include "host/display/display_windows.h"
#include "host/display/paint.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/platform/window_props.h"
#include "window/drawing/scroll_ranges.h"
#include "window/events/event_api.h"
#include "window/windows/kind_checks.h"
#include "window/widgets/widget_classes.h"
#include "window/windows/window_handlers.h"

namespace mox {
namespace {
// Carries a native move or resize over to the window record and everything that depends on it.
// RectifyMyWin reads the native client area and passes the difference in size to AutoSizeWigs,
// which walks down the widget tree. Windo_Resized has the record rectified first, then tells the
// owner the new size and adjusts scrolling or redraws according to the content kind.
constexpr int32_t kThisModule = kModWindows;

constexpr int32_t kFollowBits = 0xF0000;
constexpr int32_t kRightFollows = 0x10000;
// This mask contains kRightFollows, as kTopFollows contains kBottomFollows. With a width change of
// 20, flags 0x30000 shift both sides and keep the width, while 0x10000 alone moves the right side
// and widens the widget by 20.
constexpr int32_t kLeftFollows = 0x30000;
constexpr int32_t kBottomFollows = 0x40000;
constexpr int32_t kTopFollows = 0xC0000;

// The corner strip of an image window, where the size box is drawn.
void InvalidateCorner(NativeHandle handle, int32_t height, int32_t width) {
  // For a client area 300 wide and 200 high the strip runs from (282, 176) to (300, 200).
  host::Rect strip{width - 18, height - 24, width, height};
  host::InvalidateRect(handle, &strip, true);
}

// A 'DocX' content whose drawing no longer fits the client area is drawn anew.
void RedrawIfUnfit(NativeHandle handle, Widgit* content, const host::Rect& client) {
  if (!IsA(content, &kFormDocBlock)) return;
  auto* doc = static_cast<FormDoc*>(content);
  int32_t misfit = WrapSub(doc->drawn_width, client.right);
  Widgit* bar = content->first_child;
  bool bar_in_use = bar != nullptr && bar->kind == FourCC("ScrV") && IsA(bar, &kDialBlock) &&
                    static_cast<Dial*>(bar)->maximum != 0;
  // The drawing may be up to two units narrower or one wider than the client area: at width 500, a
  // client width of 502 is accepted and 503 is not. A scroll bar with a non-zero maximum forces a
  // new drawing whatever the sizes.
  if (misfit < -2 || misfit > 1 || bar_in_use || client.bottom < doc->drawn_height) {
    doc->drawn_width = 0;
    host::InvalidateRect(handle, nullptr, true);
  }
}

}  // namespace

WindInfo* RectifyMyWin(NativeHandle handle, int32_t change) {
  Checkpoints cp("Rectify_MyWin", MOX_HERE);
  WindInfo* w = FindWindowByHandle(handle);
  if (w == nullptr) return nullptr;
  // The old size must be taken before the bounds are overwritten; the packed change, the old
  // corner and the widget adjustment are all worked out from it.
  int32_t old_height = WrapSub(w->bottom, w->top);
  int32_t old_width = WrapSub(w->right, w->left);
  host::Point origin = host::ClientToScreen(handle, {0, 0});
  w->top = origin.y;
  w->left = origin.x;
  if (change != 0) {
    // Both halves are signed: a change of 0x000AFFFB adds 10 to the height and takes 5 from the
    // width. This branch writes only top and left itself and hands the new size to Win_Set.
    int32_t height = WrapAdd(old_height, change >> 16);
    int32_t width = WrapAdd(old_width, static_cast<int16_t>(change & 0xFFFF));
    Win_Set(w, ShiftLeft(height, 16) | (width & 0xFFFF), kPropSize);
    return w;
  }
  host::Rect client = host::ClientRect(handle);
  w->bottom = origin.y + client.bottom;
  w->right = origin.x + client.right;
  if (!IsNullRef(w->first_child) && w->first_child->kind == FourCC("Imag")) {
    InvalidateCorner(handle, client.bottom, client.right);
    // The corner at the old size is invalidated too, since after growth it lies inside the client
    // area and would keep the old size box.
    InvalidateCorner(handle, old_height, old_width);
  }
  int32_t dh = WrapSub(client.bottom, old_height);
  int32_t dw = WrapSub(client.right, old_width);
  if ((dh != 0 || dw != 0) && (w->flags & kFollowBits) != 0) AutoSizeWigs(w->first_child, 0, dh, dw);
  return w;
}

void AutoSizeWigs(Widgit* first, int32_t offset, int32_t dh, int32_t dw) {
  for (Widgit* w = first; !IsNullRef(w); w = w->next_sibling) {
    int32_t flags = w->flags;
    // A widget without follow bits is skipped together with its children, even if those have
    // follow bits of their own.
    if ((flags & kFollowBits) == 0) continue;
    if ((flags & kTopFollows) == kTopFollows) w->top = WrapAdd(w->top, dh);
    bool bottom_moved = (flags & kBottomFollows) != 0;
    if (bottom_moved) w->bottom = WrapAdd(w->bottom, dh);
    if ((flags & kLeftFollows) == kLeftFollows) w->left = WrapAdd(w->left, dw);
    bool right_moved = (flags & kRightFollows) != 0;
    if (right_moved) w->right = WrapAdd(w->right, dw);
    // Children see their parent's edges, not the window's. With dh 10 and dw 20, a parent that
    // follows only on the right passes on 0 and 20.
    AutoSizeWigs(w->first_child, offset, bottom_moved ? dh : 0, right_moved ? dw : 0);
  }
}

int32_t Windo_Resized(NativeHandle handle) {
  Checkpoints cp("Windo_Resized", MOX_HERE);
  WindInfo* w = Rectify_MyWin(handle, 0);
  if (w == nullptr || IsNullRef(w->first_child) || !IsContentKind(w->first_child->kind)) return 0;
  host::Rect client = host::ClientRect(handle);
  // The mask keeps the width out of the height's half: 200 high and 300 wide becomes 0x00C8012C.
  Async_Msg(1, FourCC("SizW"), 0, ShiftLeft(client.bottom, 16) | (client.right & 0xFFFF), w->id, WindowProcess(w));
  int32_t kind = w->first_child->kind;
  if (kind == FourCC("Imag") || kind == FourCC("TxtD")) AdjImgScro(MakeStr("Resized", 0, 0), w->first_child, w);
  if (kind == FourCC("DocX")) RedrawIfUnfit(handle, w->first_child, client);
  return 1;
}

}  // namespace mox
