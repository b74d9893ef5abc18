// The second half of the scanner generator on a DFSM just below the state
// limit: a chain of 4095 states on one character class, whose rows all
// differ but the last (moveless) one, so the reduction compares every pair
// of rows. Run with the self-check on and off; the figures differ by what
// the check costs. Tracing is off; the output goes to a temporary file.
#include <benchmark/benchmark.h>

#include "bench/output_session.h"
#include "compiler/kit/frame.h"
#include "compiler/scanner_gen/scan_tables.h"
#include "compiler/scanner_gen/self_check.h"
#include "compiler/scanner_gen/tranlist/set_numbers.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/tables/trans_tables.h"
#include "tests/kit/tree_notation.h"
#include "tests/scanner_gen/scanner_gen_fixture.h"

namespace {

using namespace mox;

void Run(benchmark::State& state, bool self_check) {
  bench::OutputSession output("moxc_scanner_tables_bench.v2");
  const bool was = scanner_gen::SelfCheckOn;
  scanner_gen::SelfCheckOn = self_check;
  constexpr int32_t kStates = scanner_gen::kMaxScannerStates;
  for (auto _ : state) {
    state.PauseTiming();
    InitSets();
    ntPreLoSetNums();
    int32_t chain = mox::testing::PutChain(kStates);
    int32_t partition = mox::testing::PartitionOf({{0}, {'a'}});
    Ref<trees> table = mox::testing::ReadTree("@9:0[no(eq, nt, -, -)]");
    state.ResumeTiming();
    LocalInt sets, count;
    if (!scanner_gen::ntbuildscan2(0, std::move(table), nullptr, 0, partition, kStates, 4, 2, chain, 3, &sets,
                                   &count)) {
      state.SkipWithError("buildscan2 failed");
    }
  }
  state.counters["states"] = kStates;
  scanner_gen::SelfCheckOn = was;
  ResetTransTables();
  ResetImage();
}

void BM_TablesNearTheLimitSelfCheckOn(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_TablesNearTheLimitSelfCheckOn)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TablesNearTheLimitSelfCheckOff(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_TablesNearTheLimitSelfCheckOff)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
