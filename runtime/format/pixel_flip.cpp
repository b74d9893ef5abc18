// Turning the current pixel buffer upside down.
#include "runtime/format/pixel_flip.h"

#include <utility>

#include "runtime/files/debug_log_hook.h"
#include "runtime/format/format_hooks.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"

namespace mox {
namespace {

constexpr int32_t kReservedWords = 6;
constexpr int32_t kCapsLock = 0x10000;

}  // namespace

void FlipFlopPixels() {
  CurrentPixels p = CurrentPixBuf();
  if (IsNullRef(p.buffer)) return;
  int32_t row_bytes = p.row_bytes;
  int32_t rows = p.rows;
  // Rows are swapped as whole 32-bit words, so the byte width becomes a word count.
  int32_t w = row_bytes / 4;
  if ((ModifierWord() & kCapsLock) != 0 && DebugLogOpen()) {
    // These positions wrap because the line is logged before the size test below has judged rows
    // and w.
    int32_t first = WrapAdd(WrapMul(rows / 2 - 1, w), 6);
    int32_t last = WrapAdd(WrapMul(WrapSub(rows, 1), w), 12);
    LogLine("** FFpix ** ").Int(rows).Text("/").Int(row_bytes).Text(" ").Int(first).Text("/").Int(WrapSub(last, first))
        .Text("/").Int(last).Write();
  }
  // The product is taken in 64 bits, so huge dimensions cannot wrap to a small number and pass;
  // past this test every index below stays inside the buffer.
  if (rows <= 0 || w <= 0 || kReservedWords + static_cast<int64_t>(rows) * w > p.buffer->Size()) return;
  int32_t* words = p.buffer->Data() + kReservedWords;
  // With 5 rows r runs 1, 0: row 1 trades with 3, row 0 with 4, and the middle row stays.
  for (int32_t r = rows / 2 - 1; r >= 0; --r) {
    int32_t* top = words + static_cast<int64_t>(r) * w;
    int32_t* bottom = words + static_cast<int64_t>(rows - 1 - r) * w;
    for (int32_t i = 0; i < w; ++i) std::swap(top[i], bottom[i]);
  }
}

}  // namespace mox
