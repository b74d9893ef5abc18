// The current pixel buffer: the 8-bit buffer (a kind-1 object) that the
// renderer draws into, with its row bytes and row count. The three are
// changed together under " PanicLok" (SwapPixBuf) and read by the drawing
// routines without the lock. Painting copies from a source of its own, which
// the window handler selects when a document window is painted.
//
// The buffer's size in bytes (pixel bytes + 32 for window buffers) is kept
// with the selection rather than in the object's header, whose size word
// counts data words here and is what the object's allocation rests on.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"

namespace mox {

// Makes buffer (null allowed) the current one. n > 0 is its size in bytes
// (at most its data bytes); otherwise the size is all its data bytes.
void SetCurPixBuf(IntArray* buffer, int32_t n);

// Under " PanicLok": when out is given, stores the previous rows << 16 | row
// bytes there; rows = size >> 16, row bytes = the low half of size (signed);
// SetCurPixBuf(buffer, n). Returns the previous buffer.
IntArray* SwapPixBuf(IntArray* buffer, int32_t n, int32_t size, int32_t* out);

IntArray* CurPixBuf();
int32_t CurPixBytes();
int32_t CurRowBytes();
int32_t CurRows();

// The source of the next paint of a document window.
struct PaintSource {
  IntArray* buffer = nullptr;
  int32_t row_bytes = 0;
  int32_t rows = 0;
};
void SetPaintSource(const PaintSource& source);
PaintSource CurPaintSource();

}  // namespace mox
