// SplitPkgs on a generated program of 20 MB with 5,000 procedures and a
// random call graph: locating the parts, both passes, the sweeps and the
// walk over cycles; with a back end, the scanner name replaced throughout.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "builder/split_pkgs.h"
#include "builder/split_state.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/compile/magic_import.h"
#include "tests/builder/synthetic_program.h"

namespace {

std::string BigProgram(int32_t procs, int32_t bytes, int32_t max_callees) {
  std::mt19937 random(20);
  mox::testing::SyntheticProgram prog;
  int32_t average = bytes / procs;
  for (int32_t i = 0; i < procs; ++i) {
    mox::testing::SyntheticProc p{"Proc" + std::to_string(i), average / 4 + static_cast<int32_t>(random() % (average * 3 / 2)), {}};
    int32_t callees = static_cast<int32_t>(random() % (max_callees + 1));
    for (int32_t k = 0; k < callees; ++k) p.callees.push_back("Proc" + std::to_string(random() % procs));
    prog.procs.push_back(p);
  }
  return mox::testing::BuildProgram(prog);
}

void BM_SplitPkgs(benchmark::State& state) {
  std::string text = BigProgram(5000, 20 * 1000 * 1000, static_cast<int32_t>(state.range(0)));
  int32_t packages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    mox::LogLineCount = 0;  // the log's run-away limit counts per run
    mox::PkgBudget = 600000;  // as the splitter sets before each split
    mox::SplitVerbose = 0;
    mox::BackEndCodeValue = static_cast<int32_t>(state.range(1));
    mox::SplitSource = mox::MakeStr(text.data(), static_cast<int32_t>(text.size()), 0);
    state.ResumeTiming();
    packages = mox::SplitPkgs(1);
    benchmark::DoNotOptimize(packages);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["packages"] = packages;
  state.counters["placed_by_sweeps_or_walk"] = mox::SoFar - 1;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
// Arguments: the most callees a procedure has, the back-end code.
BENCHMARK(BM_SplitPkgs)->Args({1, 0})->Args({3, 0})->Args({6, 0})->Args({3, 4})->Unit(benchmark::kMillisecond);

}  // namespace
