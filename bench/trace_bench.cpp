// The checkpoint trace runs around every step of every function, so a push
// and a pop must cost a few nanoseconds.
#include <benchmark/benchmark.h>

#include "runtime/trace/checkpoints.h"
#include "runtime/format/form_int.h"
#include "runtime/trace/trace.h"

namespace {

constexpr int32_t kThisModule = mox::kModRuntime;

void BM_PushPopTrace(benchmark::State& state) {
  for (auto _ : state) {
    mox::PushTrace("FormDateTime", MOX_HERE);
    mox::PopTrace();
  }
}
BENCHMARK(BM_PushPopTrace);

// The guard as functions use it: push on entry, one step, pop on exit.
__attribute__((noinline)) int32_t Guarded(int32_t x) {
  mox::Checkpoints cp("Guarded", MOX_HERE);
  cp.At(MOX_HERE);
  return x + 1;
}

void BM_CheckpointsGuard(benchmark::State& state) {
  int32_t x = 0;
  for (auto _ : state) benchmark::DoNotOptimize(x = Guarded(x));
}
BENCHMARK(BM_CheckpointsGuard);

void BM_CatFormInt(benchmark::State& state) {
  int32_t n = 0;
  for (auto _ : state) {
    mox::Ref<mox::Str> s = mox::CatFormInt(nullptr, n, nullptr);
    benchmark::DoNotOptimize(s.get());
    n = n * 7 + 12345;
  }
}
BENCHMARK(BM_CatFormInt);

}  // namespace
