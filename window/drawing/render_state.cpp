// The shared drawing state and the clear, line and intersection primitives.
#include "window/drawing/render_state.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/objects/int32.h"
#include "runtime/platform/icon_buffers.h"
#include "runtime/platform/pix_buf.h"

namespace mox {
namespace {

// Keeps one program-wide pen state and draws into whichever pixel buffer is current. SetPenState
// packs two colours into PenColours and moves the pen; PenPos reads the position back as one word.
// ClearPixBuf and myDrawLine take their colour as an argument and do not touch the pen state,
// while SectRect works on rectangles alone.
constexpr uint32_t kWhiteWord = 0xD7D7D7D7u;

// The byte of PenColours at shift takes the colour when it is one.
int32_t WithColour(int32_t pens, int32_t colour, int shift) {
  // Bit 31 is ignored in the test: 0x80000005 stores 5, while -1 becomes 0x7FFFFFFF, exceeds 215
  // and leaves the byte as it was.
  if ((colour & 0x7FFFFFFF) > kTopColour) return pens;
  return (pens & ~(0xFF << shift)) | (colour & 0xFF) << shift;
}

}  // namespace

RenderState& Render() {
  static RenderState state;
  return state;
}

void SetPenState(int32_t, int32_t background, int32_t foreground, int32_t v, int32_t h) {
  RenderState& r = Render();
  int32_t pens = r.PenColours & 0xFFFF;
  pens = WithColour(pens, background, 0);
  r.PenColours = WithColour(pens, foreground, 8);
  if (v >= 0) r.PenV = v;
  if (h >= 0) r.PenH = h;
}

int32_t PenPos() {
  const RenderState& r = Render();
  // Without the mask a negative column would also set the bits that hold the row.
  return ShiftLeft(r.PenV, 16) | (r.PenH & 0xFFFF);
}

void ClearPixBuf(int32_t x, int32_t n) {
  IntArray* buffer = CurPixBuf();
  if (buffer == nullptr) return;
  uint32_t word = x == 0 ? kWhiteWord : static_cast<uint32_t>(x);
  if (word < 256) word *= 0x01010101u;
  // Only whole words are written: 10 bytes give 2 words and the last 2 bytes stay as they were. A
  // negative n clears nothing.
  int32_t words = std::min(n, CurPixBytes() - kPixelOffset) / 4;
  uint8_t* p = buffer->Bytes() + kPixelOffset;
  for (int32_t i = 0; i < words; ++i, p += 4) {
    p[0] = static_cast<uint8_t>(word);
    p[1] = static_cast<uint8_t>(word >> 8);
    p[2] = static_cast<uint8_t>(word >> 16);
    p[3] = static_cast<uint8_t>(word >> 24);
  }
}

void myDrawLine(int32_t va, int32_t ha, int32_t vb, int32_t hb, int32_t colour) {
  IntArray* buffer = CurPixBuf();
  int64_t w = CurRowBytes();
  if (colour < 0 || colour > kTopColour || buffer == nullptr) return;
  if ((va < 0 && vb < 0) || (ha < 0 && hb < 0) || (ha >= w && hb >= w)) return;
  if (va == vb) {
    ha = static_cast<int32_t>(std::clamp<int64_t>(ha, 0, std::max<int64_t>(w, 0)));
    hb = static_cast<int32_t>(std::clamp<int64_t>(hb, 0, std::max<int64_t>(w, 0)));
  }
  int64_t dh = static_cast<int64_t>(hb) - ha, dv = static_cast<int64_t>(vb) - va;
  int64_t major, minor, major_step, minor_step;
  // Stepping along the longer axis leaves no gaps in the line; equal lengths step by column.
  if (std::llabs(dv) > std::llabs(dh)) {
    major = dv, minor = dh, major_step = w, minor_step = 1;
  } else {
    major = dh, minor = dv, major_step = 1, minor_step = w;
  }
  if (major < 0) major = -major, major_step = -major_step;
  if (minor < 0) minor = -minor, minor_step = -minor_step;
  int64_t err = major >> 1;
  // Starts one step back because the loop advances before it writes. From (0, 0) to (2, 5) err
  // starts at 2 and the pixels are (0, 0), (1, 1), (1, 2), (1, 3) and (2, 4).
  int64_t index = w * va + ha - major_step;
  int64_t room = static_cast<int64_t>(CurPixBytes()) - kPixelOffset;
  uint8_t* pixels = buffer->Bytes() + kPixelOffset;
  for (int64_t step = 0; step < major; ++step) {
    index += major_step;
    err += minor;
    if (err > major) {
      index += minor_step;
      err -= major;
    }
    if (index >= 0 && index < room) pixels[index] = static_cast<uint8_t>(colour);
  }
}

int32_t SectRect(Ref<RectAngle> a, Ref<RectAngle> b, Ref<RectAngle> out) {
  if (!a || !b) {
    if (out) out->top = out->left = out->bottom = out->right = 0;
    return 0;
  }
  // The edges are worked out before out is written, so out may be the same object as a or b.
  int32_t top = std::max(a->top, b->top), left = std::max(a->left, b->left);
  int32_t bottom = std::min(a->bottom, b->bottom), right = std::min(a->right, b->right);
  bool some = bottom > top && right > left;
  if (out) {
    out->top = some ? top : 0;
    out->left = some ? left : 0;
    out->bottom = some ? bottom : 0;
    out->right = some ? right : 0;
  }
  return some ? 1 : 0;
}

}  // namespace mox
