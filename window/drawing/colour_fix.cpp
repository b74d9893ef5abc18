// Recolouring a drawn pixel buffer from a widget's colour word.
#include "window/drawing/colour_fix.h"

#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_time.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/icon_buffers.h"
#include "window/state/small_routines.h"

namespace mox {
namespace {

// As the limit h it lets the highlight reach across rows of up to 4096 pixels.
constexpr int32_t kWideColumns = 4095;

// The mode's step at the end of a row (I = 1), with the row counter J
// already stepped.
void RowEnd(int32_t b, int32_t c, int32_t l, int32_t j, int32_t* mode, int32_t* h) {
  // The tests run in this order and each sees the mode the one before left. With b = 2, c = 10, l
  // = 3 and mode 1, the mode becomes 9 at j = 10, 7 at j = 7, where h is widened, and 0 at j = 2.
  if (b >= j) *mode = 0;
  if (c == j) *mode += 8;
  if (*mode >= 2 && *mode < 4 && b >= j - l) *mode -= 2;
  if (*mode >= 4 && c == l + j) {
    *mode += b < j - l ? -2 : -4;
    *h = kWideColumns;
  }
}

}  // namespace

void BackColoFix(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t mode,
                 int32_t h, int32_t l, int32_t m, const Widgit* widget, IntArray* buffer) {
  if (DebugLogOpen()) {
    LogLine line("% BakColFx ");
    line.Text(WgtPath(nullptr, widget, MakeStr(" ", 0, 0)));
    for (int32_t n : {a, b, c, d, e, f, g, mode}) line.Text(" ").Int(n);
    line.Write();
  }
  if (IsNullRef(buffer) || IsNullRef(widget)) return;
  uint32_t o = static_cast<uint32_t>(widget->colour_word);
  uint8_t o0 = o & 0xFF, o1 = o >> 8 & 0xFF, o2 = o >> 16 & 0xFF, o3 = o >> 24;
  // The word 0x04030201 gives o0 = 1, o1 = 2, o2 = 3 and o3 = 4. As all four must be non-zero, a
  // zero byte in the buffer is never recoloured.
  if (o3 == 0 || o2 == 0 || o0 == 0 || o1 == 0) return;
  if (DebugLogOpen()) {
    LogLine line("  =+= ");
    for (int32_t n : {h, l, m, static_cast<int32_t>(o)}) line.Int(n).Text(" ");
    line.Text(LogTimeStamp()).Write();
  }
  int64_t rows_end = static_cast<int64_t>(e) * m;  // pixels below this index belong to the e rows
  // Size() counts four-byte integers, so a size of 10 makes 39 the last byte. A buffer that ends
  // before kPixelOffset skips the loop.
  int64_t last = static_cast<int64_t>(buffer->Size()) * 4 - 1;
  uint8_t* bytes = buffer->Bytes();
  int32_t column = m, row = WrapSub(e, 1);
  for (int64_t at = last; at >= kPixelOffset; --at) {
    uint8_t& byte = bytes[at];
    if (byte == o0 || byte == o1 || byte == o2 || byte == o3) {
      bool highlight = mode > 0 && ((mode == 1 && d <= column - 1 && column - 1 <= h) || mode == 2 || mode == 3 ||
                                    (mode > 3 && column - 1 <= h));
      byte = highlight ? o1 : o0;
    }
    // Once the mode is 0, rows and columns no longer matter: the remaining matching bytes all
    // become o0.
    if (mode == 0) continue;
    if (column == 1) {
      if (at - kPixelOffset < rows_end) row = WrapSub(row, 1);
      column = m;
      RowEnd(b, c, l, row, &mode, &h);
    } else {
      column = WrapSub(column, 1);
    }
  }
}

}  // namespace mox
