/*
 * Holds the renderer's current buffer, byte size and row shape in separate atomics, with the paint
 * source kept apart from them. SwapPixBuf changes the selection under the lock and hands back the
 * old buffer and shape.
 */
#include "runtime/platform/pix_buf.h"

#include <atomic>

#include "runtime/objects/int32.h"
#include "runtime/processes/named_locks.h"

namespace mox {
namespace {

std::atomic<IntArray*> current{nullptr};
std::atomic<int32_t> current_bytes{0};
std::atomic<int32_t> row_bytes{0};
std::atomic<int32_t> rows{0};
PaintSource paint_source;  // GUI thread only

int32_t DataBytes(const IntArray* buffer) { return buffer == nullptr ? 0 : WrapMul(buffer->Size(), 4); }

}  // namespace

void SetCurPixBuf(IntArray* buffer, int32_t n) {
  if (IsNullRef(buffer)) buffer = nullptr;
  int32_t all = DataBytes(buffer);
  // For a buffer of 100 data words, n = 300 gives 300 bytes, while 0 or 500 gives all 400.
  current_bytes.store(n > 0 && n < all ? n : all);
  current.store(buffer);
}

IntArray* SwapPixBuf(IntArray* buffer, int32_t n, int32_t size, int32_t* out) {
  LockGuard lock(NamedLock::kPanicLok);
  IntArray* previous = current.load();
  // Packed the way `size` is read: 20 rows of 64 bytes give 0x140040. The mask keeps negative row
  // bytes out of the row count.
  if (out != nullptr) *out = ShiftLeft(rows.load(), 16) | (row_bytes.load() & 0xFFFF);
  rows.store(size >> 16);
  row_bytes.store(static_cast<int16_t>(size & 0xFFFF));
  SetCurPixBuf(buffer, n);
  return previous;
}

IntArray* CurPixBuf() { return current.load(); }

int32_t CurPixBytes() { return current_bytes.load(); }

int32_t CurRowBytes() { return row_bytes.load(); }

int32_t CurRows() { return rows.load(); }

void SetPaintSource(const PaintSource& source) { paint_source = source; }

PaintSource CurPaintSource() { return paint_source; }

}  // namespace mox
