// Retain/release and allocation costs of the object run time: these sit at
// nearly every statement of generated code.
#include <benchmark/benchmark.h>

#include "runtime/objects/object.h"
#include "runtime/text/strings.h"

namespace {

void BM_RetainRelease(benchmark::State& state) {
  mox::ObjectHeader* obj = mox::NewObj(4, mox::kKindWords, 0);
  for (auto _ : state) {
    // Each pass takes one reference and gives it back, so the count ends where it began and the
    // object outlives the loop; the reference from NewObj is dropped only after it.
    mox::RetainObj(obj);
    benchmark::DoNotOptimize(mox::ReleaseObj(obj, 0));
  }
  mox::ReleaseObj(obj, 0);
}
BENCHMARK(BM_RetainRelease);

void BM_RetainReleaseNull(benchmark::State& state) {
  mox::ObjectHeader* obj = mox::SmallRef(5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(mox::RetainObj(obj));
    benchmark::DoNotOptimize(mox::ReleaseObj(obj, 0));
  }
}
BENCHMARK(BM_RetainReleaseNull);

void BM_NewObjRelease(benchmark::State& state) {
  auto words = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    // Allocation and release are both timed, and each object goes before the next is made, so runs
    // of 4, 64 or 1024 words don't pile up memory.
    mox::ObjectHeader* obj = mox::NewObj(words, mox::kKindWords, 0);
    benchmark::DoNotOptimize(obj);
    mox::ReleaseObj(obj, 0);
  }
}
BENCHMARK(BM_NewObjRelease)->Arg(4)->Arg(64)->Arg(1024);

void BM_StringMakeRelease(benchmark::State& state) {
  for (auto _ : state) {
    // The Ref's destructor releases the string at the end of each pass, inside the timing.
    mox::Ref<mox::Str> s = mox::MakeStr("a short identifier", 0, 0);
    benchmark::DoNotOptimize(s.get());
  }
}
BENCHMARK(BM_StringMakeRelease);

}  // namespace
