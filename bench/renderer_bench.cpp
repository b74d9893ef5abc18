// Fills, clears and lines of the renderer on a 1024 x 768 window buffer.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/platform/icon_buffers.h"
#include "runtime/platform/pix_buf.h"
#include "window/drawing/pixel_fill.h"
#include "window/drawing/render_state.h"

namespace mox {
namespace {

constexpr int32_t kW = 1024, kH = 768;

// A window buffer (the pixels, 24 reserved and 8 spare bytes) selected for
// the benchmark's run.
class Selected {
 public:
  Selected() : buffer_(static_cast<IntArray*>(NewObj((kPixelOffset + kW * kH + 8) / 4, kKindWords, 0))) {
    SwapPixBuf(buffer_, 0, kH << 16 | kW, nullptr);
  }
  ~Selected() {
    SwapPixBuf(nullptr, 0, 0, nullptr);
    ReleaseObj(buffer_, 0);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  IntArray* buffer_;
};

void SetPixels(benchmark::State& state, int64_t per_iteration) {
  state.SetItemsProcessed(state.iterations() * per_iteration);
}

void BM_ClearPixBuf(benchmark::State& state) {
  Selected s;
  for (auto _ : state) ClearPixBuf(0x01020304, kW * kH);
  SetPixels(state, int64_t{kW} * kH);
}
BENCHMARK(BM_ClearPixBuf);

void BM_FillWhole(benchmark::State& state) {
  Selected s;
  for (auto _ : state) FillPixRect(0, 0, kH, kW, 18);
  SetPixels(state, int64_t{kW} * kH);
}
BENCHMARK(BM_FillWhole);

void BM_InvertWhole(benchmark::State& state) {
  Selected s;
  for (auto _ : state) FillPixRect(0, 0, kH, kW, kInvertColour);
  SetPixels(state, int64_t{kW} * kH);
}
BENCHMARK(BM_InvertWhole);

// A field of small rectangles, as a dialog's boxes and buttons fill it.
void BM_FillSmallRects(benchmark::State& state) {
  Selected s;
  for (auto _ : state) {
    for (int32_t top = 0; top < kH; top += 32) {
      for (int32_t left = 0; left < kW; left += 32) FillPixRect(top, left, top + 24, left + 24, 172);
    }
  }
  SetPixels(state, int64_t{kW / 32} * (kH / 32) * 24 * 24);
}
BENCHMARK(BM_FillSmallRects);

// Every row once as a horizontal line.
void BM_HorizontalLines(benchmark::State& state) {
  Selected s;
  for (auto _ : state) {
    for (int32_t v = 0; v < kH; ++v) myDrawLine(v, 0, v, kW, 0);
  }
  SetPixels(state, int64_t{kW} * kH);
}
BENCHMARK(BM_HorizontalLines);

// Every column once as a vertical line.
void BM_VerticalLines(benchmark::State& state) {
  Selected s;
  for (auto _ : state) {
    for (int32_t h = 0; h < kW; ++h) myDrawLine(0, h, kH, h, 0);
  }
  SetPixels(state, int64_t{kW} * kH);
}
BENCHMARK(BM_VerticalLines);

// A fan of sloping lines from the top left corner to every 8th column of the
// bottom row.
void BM_SlopingLines(benchmark::State& state) {
  Selected s;
  int64_t pixels = 0;
  for (int32_t h = 0; h < kW; h += 8) pixels += h > kH ? h : kH;
  for (auto _ : state) {
    for (int32_t h = 0; h < kW; h += 8) myDrawLine(0, 0, kH, h, 30);
  }
  SetPixels(state, pixels);
}
BENCHMARK(BM_SlopingLines);

}  // namespace
}  // namespace mox
