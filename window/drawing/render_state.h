// The drawing state that every drawing routine shares (pen colours and
// position, the current font, the text routines' underline and row-mask
// state, the picture trace) and the primitives on the current pixel buffer
// (runtime/platform/pix_buf.h): clears, lines, and rectangle intersection.
// Pixel (row r, column j) is pixel r * row bytes + j, from data byte 24.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"
#include "runtime/platform/window_records.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kTopColour = 215;  // the highest colour a line or a glyph draws

// One set for the whole program, zeroed at start; no lock: drawing selects
// its buffer with SwapPixBuf and restores it afterwards.
struct RenderState {
  // Bits 0-7 the background colour, 8-15 the foreground; bits 16-31 keep the
  // caller's pair while a picture is drawn.
  int32_t PenColours = 0;
  int32_t PenV = 0;                      // pen row: the baseline of the next character
  int32_t PenH = 0;                      // pen column: where the next character starts
  int32_t CurFontCode = 0;               // bit 31 clear
  ObjectHeader* CurFontRec = nullptr;    // the current font's record, null until needed
  int32_t UnderlineMask = 0;
  int32_t UnderlineState = 0;
  int32_t PendingRun = 0;
  int32_t RowMaskKey = 0;
  int32_t RowMask = 0;
  Str* DrawTrace = nullptr;              // trace text waiting for the debug log
};

RenderState& Render();

// A colour whose value without bit 31 is at most 215 replaces its byte of
// PenColours (else the byte stays); bits 16-31 become 0; v >= 0 sets PenV and
// h >= 0 sets PenH. The first argument is not read.
void SetPenState(int32_t unused, int32_t background, int32_t foreground, int32_t v, int32_t h);

// PenV << 16 | (PenH & 0xffff).
int32_t PenPos();

// Fills the current buffer from pixel 0 with min(n, size - 24) / 4 words: for
// x = 0 white, for x below 256 the colour x in every byte, else the word x
// itself (its lowest byte on pixel 0).
void ClearPixBuf(int32_t x, int32_t n);

// The line from (va, ha) towards (vb, hb), end point excluded, one pixel per
// step of the major axis on the linear pixel index: a sloping line that
// leaves at the left or right edge goes on in the neighbouring row, and
// indices outside the buffer are skipped. A horizontal line is clamped to
// the columns 0..W first. Nothing for a colour above 215, without a buffer,
// or when both rows or both columns are negative or both columns are past
// the last.
void myDrawLine(int32_t va, int32_t ha, int32_t vb, int32_t hb, int32_t colour);

// out = the intersection of a and b; 1 when it is not empty, else out's
// four coordinates become 0 and the result is 0 (also with a null a or b).
// Consumes all three.
int32_t SectRect(Ref<RectAngle> a, Ref<RectAngle> b, Ref<RectAngle> out);

}  // namespace mox
