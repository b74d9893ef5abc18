// Reading a 10 MB text file, indexing its lines and sorting them: the
// splitter and the builder read whole generated files and sort their lines.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "runtime/files/file_read.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/open_in_dir.h"
#include "runtime/text/text_sort.h"
#include "runtime/text/txt_ary.h"

namespace {

// 10 * 1,048,576 = 10,485,760 bytes. The byte rates below are reckoned with this nominal size,
// although the file may be a few bytes longer.
constexpr size_t kFileBytes = 10 << 20;

// A 10 MB file of generated-looking lines in random order, CR LF ends.
const std::string& BigFile() {
  // The lambda runs once, at the first call: it writes the file and yields its path. Later calls
  // only return the path, so all benchmarks here read the same file.
  static const std::string path = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "moxc-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, hence the writable data(). If it fails, the path stays
    // empty.
    if (mkdtemp(folder.data()) == nullptr) return std::string();
    std::string file = folder + "/big.txt";
    // A fixed seed gives the same lines in the same order on every run, so timings can be compared
    // between runs.
    std::mt19937 rng(42);
    std::string text;
    // A line takes at most 39 bytes with its CR LF, and the loop may pass the limit by less than
    // one line, so the spare 100 bytes avoid a reallocation.
    text.reserve(kFileBytes + 100);
    while (text.size() < kFileBytes) {
      std::string line = "  if (ntrule" + std::to_string(rng() % 100000) + "(x, y)) Taken = " +
                         std::to_string(rng() % 1000) + ";";
      text += line + "\r\n";
    }
    // Binary mode writes the CR LF pairs unchanged.
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    std::atexit([] { std::filesystem::remove_all(std::filesystem::path(BigFile()).parent_path()); });
    return file;
  }();
  return path;
}

mox::Ref<mox::Str> ReadBig() {
  mox::FileRec* rec = mox::OpenPath(mox::MakeStr(BigFile().c_str(), 0, 0), 5);
  mox::Ref<mox::Str> text = mox::ReadTextFile(rec, 0);
  // Closed only after the text is read, and on every call, so the repeated calls in the timed
  // loops don't pile up open files.
  mox::FileClose(rec);
  return text;
}

void BM_ReadTextFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadBig().get());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_ReadTextFile)->Unit(benchmark::kMillisecond);

void BM_MakeTxtAry(benchmark::State& state) {
  mox::Ref<mox::Str> text = ReadBig();
  // Share() passes a further reference, so `text` is still there for the next pass. Reading was
  // done before the loop; making the index and dropping it are timed.
  for (auto _ : state) benchmark::DoNotOptimize(mox::MakeTxtAry(text.Share(), mox::MakeStr("big", 0, 0)).get());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_MakeTxtAry)->Unit(benchmark::kMillisecond);

void BM_SortLines(benchmark::State& state) {
  mox::Ref<mox::Str> text = ReadBig();
  for (auto _ : state) benchmark::DoNotOptimize(mox::SortLines(text.Share()).get());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_SortLines)->Unit(benchmark::kMillisecond);

// Sorted input is one run: no merge pass.
void BM_SortLinesSorted(benchmark::State& state) {
  // The sort that prepares the input runs outside the timed loop.
  mox::Ref<mox::Str> sorted = mox::SortLines(ReadBig());
  for (auto _ : state) benchmark::DoNotOptimize(mox::SortLines(sorted.Share()).get());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_SortLinesSorted)->Unit(benchmark::kMillisecond);

void BM_ReadIndexSort(benchmark::State& state) {
  for (auto _ : state) {
    mox::Ref<mox::Str> text = ReadBig();
    benchmark::DoNotOptimize(mox::MakeTxtAry(text.Share(), mox::MakeStr("big", 0, 0)).get());
    // The last use of the text in this pass, so the reference is moved. The index above had to
    // take a shared one, as the sort still needs the text.
    benchmark::DoNotOptimize(mox::SortLines(std::move(text)).get());
  }
  // The bytes count once per pass, though the text goes through three steps, so this rate is that
  // of the whole chain.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_ReadIndexSort)->Unit(benchmark::kMillisecond);

}  // namespace
