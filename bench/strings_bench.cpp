// Concatenation and the field scanner on a 1 MB text: both sit in the
// compiler's inner loops (generated text is built by concatenation, and the
// chunk routines rescan from the start on every call).
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/text/str_concat.h"
#include "runtime/text/str_field.h"
#include "runtime/text/strings.h"

namespace {

constexpr int32_t kTextBytes = 1 << 20;

// About 1 MB of 40-byte lines of words, items and identifier tokens.
const mox::Ref<mox::Str>& BigText() {
  static const mox::Ref<mox::Str> text = [] {
    std::string s;
    for (int i = 0; s.size() < kTextBytes; ++i) {
      std::string line = "ntrule" + std::to_string(i) + " := alpha, beta + gamma_" + std::to_string(i % 97) + ";";
      line.resize(39, ' ');
      s += line + "\n";
    }
    s.resize(kTextBytes);
    return mox::MakeStr(s.data(), static_cast<int32_t>(s.size()), 0);
  }();
  return text;
}

void BM_StrCatBigAndShort(benchmark::State& state) {
  const auto& big = BigText();
  for (auto _ : state) {
    mox::Ref<mox::Str> joined = mox::StrCat(0, big.Share(), mox::MakeStr(" end", 0, 0));
    benchmark::DoNotOptimize(joined.get());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kTextBytes));
}
BENCHMARK(BM_StrCatBigAndShort);

void BM_StrCatShort(benchmark::State& state) {
  mox::Ref<mox::Str> a = mox::MakeStr("ntscanrule", 0, 0), b = mox::MakeStr("_err", 0, 0);
  for (auto _ : state) {
    mox::Ref<mox::Str> joined = mox::StrCat(0, a.Share(), b.Share());
    benchmark::DoNotOptimize(joined.get());
  }
}
BENCHMARK(BM_StrCatShort);

// Builds a 1 MB text by appending 40-byte lines one at a time, as the output
// writer would if it kept the whole text in one string: quadratic copying, for
// comparison with the single concatenation above. The argument is the number
// of lines.
void BM_StrCatGrowing(benchmark::State& state) {
  mox::Ref<mox::Str> line = mox::MakeStr("ntrule := alpha, beta + gamma_12;     \n", 0, 0);
  for (auto _ : state) {
    mox::Ref<mox::Str> text;
    for (int64_t i = 0; i < state.range(0); ++i) text = mox::StrCat(0, std::move(text), line.Share());
    benchmark::DoNotOptimize(text.get());
  }
}
BENCHMARK(BM_StrCatGrowing)->Arg(1024)->Arg(kTextBytes / 40);

// Field n of the text, for a field near the start, in the middle and at the
// end: the scan runs from the start each time.
void BM_NthFieldLine(benchmark::State& state) {
  const auto& big = BigText();
  int32_t lines = mox::NthField(mox::kChunkLines, -1, big.get(), nullptr);
  int32_t n = static_cast<int32_t>(static_cast<int64_t>(lines) * state.range(0) / 100);
  if (n < 1) n = 1;
  for (auto _ : state) {
    int32_t len = 0;
    benchmark::DoNotOptimize(mox::NthField(mox::kChunkLines, n, big.get(), &len));
  }
}
BENCHMARK(BM_NthFieldLine)->Arg(0)->Arg(50)->Arg(100);

// Counting every field of the whole text, per field kind.
void BM_NthFieldCount(benchmark::State& state) {
  const auto& big = BigText();
  auto delimiter = static_cast<int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(mox::NthField(delimiter, -1, big.get(), nullptr));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kTextBytes));
}
BENCHMARK(BM_NthFieldCount)
    ->Arg(mox::kChunkWords)
    ->Arg(mox::kChunkLines)
    ->Arg(mox::kChunkTokens)
    ->Arg(',');

}  // namespace
