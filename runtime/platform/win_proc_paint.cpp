// Painting of document windows from their 8-bit pixel buffers, and the
// progress dialog's owner-drawn bar.
#include <array>

#include "host/display/colour_cube.h"
#include "host/display/display_windows.h"
#include "host/display/paint.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/icon_buffers.h"
#include "runtime/platform/pix_buf.h"
#include "runtime/platform/win_proc_hooks.h"
#include "runtime/platform/win_proc_parts.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/platform/window_props.h"

namespace mox {
namespace {
// The first flag asks for the trash icon in a window's corner, the second selects the full icon
// over the empty one.
constexpr int32_t kTrashFlag = 0x40;
constexpr int32_t kTrashFullFlag = 0x100000;

// The rectangle Windo_Painting fills in: a permanent record on the stack.
struct StackRect : RectAngle {
  StackRect() { InitObjHeader(this, -kRectAngleWords, kRectAngleCode); }
};

const host::Rgb* Palette() {
  // Built once, on the first call; the static array keeps the returned pointer valid for later
  // paints.
  static const std::array<host::Rgb, host::kColourCubeSize> palette = host::ColourCubePalette();
  return palette.data();
}

bool IsDocContent(int32_t kind) {
  return kind == FourCC("DocX") || kind == FourCC("Imag") || kind == FourCC("TxtD");
}

// The pixel bytes of a buffer from data byte 24 on, and how many there are.
const uint8_t* Pixels(IntArray* buffer, std::size_t* size) {
  // Size() counts 4-byte words: 100 words are 400 bytes, leaving 376 after the offset. A buffer no
  // longer than the offset, or a product wrapped to a negative number, yields size 0, so the
  // pointer must not be read without checking the size.
  int32_t bytes = WrapMul(buffer->Size(), 4);
  *size = bytes > kPixelOffset ? static_cast<std::size_t>(bytes - kPixelOffset) : 0;
  return buffer->Bytes() + kPixelOffset;
}

void DrawTrashIcon(const host::PaintRecord& paint, const host::Rect& client, int32_t flags) {
  IntArray* icon = (flags & kTrashFullFlag) != 0 ? FullTrashIcon() : EmptyTrashIcon();
  host::IndexedBlit blit;
  // The right edge is rounded down to a multiple of 4 first: a client width of 403 gives 400, and
  // the icon starts at 382.
  blit.dest_x = (client.right & ~3) - 18;
  blit.dest_y = client.bottom - 17;
  blit.width = blit.height = blit.scan_lines = kIconSide;
  blit.bits = Pixels(icon, &blit.bits_size);
  blit.bitmap_width = blit.bitmap_height = kIconSide;
  blit.palette = Palette();
  blit.palette_size = host::kColourCubeSize;
  host::BlitIndexed(paint.dc, blit);
}

}  // namespace

// Until a pixel source is found, each early return leaves the message unhandled, and the default
// handling then validates the window. From BeginPaint on there is no early return, so EndPaint is
// always reached.
host::MsgResult PaintDocWindow(host::WindowHandle handle, bool* handled) {
  *handled = false;
  WindInfo* window = FindWindowByHandle(handle);
  if (window == nullptr || !IsDocContent(window->widget_counter)) return 0;
  Ref<ObjectHeader> content = Ref<ObjectHeader>::Adopt(WindowWordGet(window, 9));
  if (!content) return 0;
  StackRect offsets;
  // Must run before CurPaintSource, since this routine selects the buffer and supplies the scroll
  // offsets.
  if (WinProc().windo_painting(handle, &offsets) == 0) return 0;
  PaintSource source = CurPaintSource();
  if (source.buffer == nullptr) return 0;
  *handled = true;
  int32_t top = offsets.top, left = offsets.left;
  int32_t h = source.rows - 1;
  // One byte is one pixel: a row of 640 bytes scrolled by 40 leaves 600 to show. The client area
  // beyond that is filled white below.
  int32_t w = source.row_bytes - left;
  host::PaintRecord paint = host::BeginPaint(handle);
  host::Rect client = host::ClientRect(handle);
  if (client.right > w) host::FillRect(paint.dc, {w, 0, client.right, client.bottom}, host::Brush::kWhite);
  host::IndexedBlit blit;
  blit.width = w;
  blit.height = h;
  blit.start_scan = top;
  blit.scan_lines = h;
  std::size_t size = 0;
  const uint8_t* pixels = Pixels(source.buffer, &size);
  // Moving the start by `left` bytes shifts every row alike, because the bitmap width stays the
  // full row length. The shift is clamped to the buffer, and the size shrinks with it; a negative
  // offset counts as 0.
  std::size_t skip = left > 0 ? static_cast<std::size_t>(left) : 0;
  blit.bits = pixels + (skip < size ? skip : size);
  blit.bits_size = skip < size ? size - skip : 0;
  blit.bitmap_width = source.row_bytes;
  blit.bitmap_height = h;
  blit.palette = Palette();
  blit.palette_size = host::kColourCubeSize;
  host::BlitIndexed(paint.dc, blit);
  // Whites out what lies below the last row: 479 rows scrolled by 100 end at 379.
  host::FillRect(paint.dc, {0, h - top, client.right, client.bottom}, host::Brush::kWhite);
  StackRect hot;
  // Inversion works on the pixels already on screen, so it has to follow the blit.
  if (Gui().hot_invert.load() != 0 && WinProc().get_hot_rect(0, handle, content.get(), &hot) != 0) {
    host::InvertRect(paint.dc, {hot.left, hot.top, hot.right, hot.bottom});
  }
  if ((window->flags & kTrashFlag) != 0) DrawTrashIcon(paint, client, window->flags);
  host::EndPaint(handle, paint);
  unPacifyWin(window);
  return 0;
}

host::MsgResult DrawProgressBar(host::WindowHandle handle, host::LParam p2, bool* handled) {
  WindInfo* window = FindWindowByHandle(handle);
  auto* item = reinterpret_cast<const host::DrawItem*>(p2);
  *handled = window != nullptr && item != nullptr && window->widget_counter == FourCC("PrgB");
  if (!*handled) return 0;
  const host::Rect& r = item->item;
  // f is the filled width. For a bar from 10 to 210 and f = 50, dark grey covers 10 to 60 and
  // light grey 60 to 210; an empty part is not drawn.
  int32_t f = WinProc().prog_bar_scale(window, r.right - r.left);
  if (r.left + f < r.right) host::FillRect(item->dc, {r.left + f, r.top, r.right, r.bottom}, host::Brush::kLightGrey);
  if (f > 0) host::FillRect(item->dc, {r.left, r.top, r.left + f, r.bottom}, host::Brush::kDarkGrey);
  // Drawn last, so that the fills do not cover the border.
  host::FrameRect(item->dc, r, host::Brush::kBlack);
  return 1;
}

}  // namespace mox
