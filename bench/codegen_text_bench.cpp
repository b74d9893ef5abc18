// The cost of the layout writers of generated text with tracing off: one
// million ntLineFold calls (an item with a comma, folding every sixth time)
// and one million ntNewLine calls (each a line end and its indent), into an
// output file of the temporary folder. Each reports calls per second.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/output_session.h"
#include "compiler/codegen/text/layout_writers.h"
#include "grammar_lib/tables/image_array.h"

namespace {

using namespace mox;

constexpr int32_t kCalls = 1000000;

// The output session with the image made (markers on: cell 1 = 0).
class Output {
 public:
  Output() : output_("moxc_codegen_text_bench.v2") { fnnewimage(16); }
  ~Output() { ResetImage(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

 private:
  bench::OutputSession output_;
};

void BM_LineFold(benchmark::State& state) {
  Output output;
  for (auto _ : state) {
    for (int32_t i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(codegen::ntLineFold(10, true, -1, 1, 0));
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_LineFold)->Unit(benchmark::kMillisecond);

void BM_NewLine(benchmark::State& state) {
  Output output;
  for (auto _ : state) {
    for (int32_t i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(codegen::ntNewLine(2, 16));
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_NewLine)->Unit(benchmark::kMillisecond);

}  // namespace
