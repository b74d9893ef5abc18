// The cost of the scanner action catalogue: numbering n distinct actions
// one after another (each searches the whole chain before it adds, so the
// whole costs n^2 / 2 comparisons), and one search along a catalogue of n
// entries, by action to the oldest entry and by number. Tracing is off.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/tranlist/action_catalogue.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/mox_stack.h"
#include "grammar_lib/trees/tree_store.h"

namespace {

using namespace mox;

// tr[k](-): the token action of code k.
Ref<trees> TokenAction(int32_t k) { return BuildNode(code::kTr, fnmakeinttree(k), nullptr); }

void Prepare() {
  MakeMoxStack();
  Debugging = 0;
  NoisyScan = 0;
}

void BM_NumberDistinctActions(benchmark::State& state) {
  Prepare();
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    Ref<trees> list = BuildNode(code::kLx, nullptr, nullptr, nullptr);
    LocalTree entry;
    LocalInt number;
    for (int32_t k = 2; k < n + 2; ++k) {
      if (!ntenumAct(2, list.Share(), TokenAction(k), &entry, &number)) state.SkipWithError("enumAct failed");
    }
    benchmark::DoNotOptimize(number.value);
  }
}
BENCHMARK(BM_NumberDistinctActions)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_SearchLongCatalogue(benchmark::State& state) {
  Prepare();
  const auto n = static_cast<int32_t>(state.range(0));
  Ref<trees> list = BuildNode(code::kLx, nullptr, nullptr, nullptr);
  LocalTree entry;
  LocalInt number;
  for (int32_t k = 2; k < n + 2; ++k) ntNewAction(TokenAction(k), &entry, &number, list.Share());
  for (auto _ : state) {
    bool found = ntFindAction(TokenAction(2), &entry, &number, list.Share()) &&
                 ntFindNumAct(2, &entry, list.Share());
    if (!found) state.SkipWithError("the oldest entry was not found");
    benchmark::DoNotOptimize(number.value);
  }
}
BENCHMARK(BM_SearchLongCatalogue)->Arg(10500)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
