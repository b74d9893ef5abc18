// The cost of the layout writers of generated text with tracing off: one
// million ntLineFold calls (an item with a comma, folding every sixth time)
// and one million ntNewLine calls (each a line end and its indent), into an
// output file of the temporary folder. Each reports calls per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "compiler/codegen/text/layout_writers.h"
#include "grammar_lib/channel_open.h"
#include "grammar_lib/compile_lifecycle.h"
#include "grammar_lib/debug_channel.h"
#include "grammar_lib/image_array.h"
#include "grammar_lib/io_channels.h"
#include "grammar_lib/mox_stack.h"

namespace {

using namespace mox;

constexpr int32_t kCalls = 1000000;

// The output channel on a file of the temporary folder, the image with
// markers on (cell 1 = 0) and tracing off.
class Output {
 public:
  Output() : path_(std::filesystem::temp_directory_path() / "moxc_codegen_text_bench.v2") {
    OutputPathSetting = MakeStr(path_.c_str(), 0, 0);
    CompileState = 0;
    IO_Startup();
    OutputChannel = myFileOpen(kOutputChannel, nullptr);
    MakeMoxStack();
    fnnewimage(16);
    Debugging = 0;
    NoisyScan = 0;
  }
  ~Output() {
    myFileClose(kOutputChannel);
    OutputChannel = 0;
    ResetImage();
    std::filesystem::remove(path_);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

 private:
  std::filesystem::path path_;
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
