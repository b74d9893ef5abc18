// The cost of the first half of the scanner generator (the NDFSM built,
// empty cycles and moves removed, the subset construction) on three
// definition lists made in place: 300 keywords of three letters, 398 such
// keywords (1991 NDFSM entries, near the table's 1999) and one rule with a
// chain of 500 empty moves between its two characters. Tracing is off; the
// debug channel and the status line go nowhere; each build starts from an
// empty set store.
#include <benchmark/benchmark.h>

#include <functional>
#include <utility>

#include "bench/definition_lists.h"
#include "bench/output_session.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/dfsm_build.h"
#include "compiler/scanner_gen/tranlist/set_numbers.h"
#include "grammar_lib/trees/packed_attrs.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/trans_tables.h"
#include "grammar_lib/trees/tree_store.h"

namespace {

using namespace mox;

// The output session, the transition tables dropped at its end.
class Compile {
 public:
  Compile() : output_("moxc_scanner_gen_bench.v2") {}
  ~Compile() { ResetTransTables(); }
  Compile(const Compile&) = delete;
  Compile& operator=(const Compile&) = delete;

 private:
  bench::OutputSession output_;
};

using bench::Int;
using bench::Move;
using bench::One;

// tk[tk[code](-)](next, accept, st[code]).
Ref<trees> Accept(Ref<trees> next, int32_t accept, int32_t token) {
  return BuildNode(code::kTk, BuildNode(code::kTk, Int(token), nullptr), std::move(next), Int(accept),
                   BuildNode(code::kSt, Int(token)));
}

// n keywords of three letters, tokens 40, 41, ...
Ref<trees> Keywords(int32_t n) {
  return bench::ThreeLetterWords(n, [](Ref<trees> chain, int32_t accept, int32_t i) {
    return Accept(std::move(chain), accept, 40 + i);
  });
}

// "x", a chain of n empty moves, "y"; each move of the chain is written
// before the one it follows, so each pass resolves one more.
Ref<trees> EmptyChain(int32_t n) {
  Ref<trees> chain = Move(nullptr, 0, 1, One('x'));
  chain = Move(std::move(chain), n + 1, n + 2, One('y'));
  for (int32_t s = n; s >= 1; --s) chain = Move(std::move(chain), s, s + 1, 0);
  chain = Accept(std::move(chain), n + 2, 40);
  return BuildNode(code::kLx, nullptr, std::move(chain), nullptr);
}

bool BuildScanner(Ref<trees> list) {
  LocalTree table, environment;
  fnlxinto(1, nullptr, Int(1), 0, &table);
  fnpackattributes(table.Take(), 0, 0, 0, std::move(list), 0, &environment);
  LocalInt action_sets, partition, first_rule, states, k, state_set, halt;
  LocalTree table_out, list_out, tokens;
  ResetDebugLine();
  return scanner_gen::ntbuildscan1(1, 0, environment.Take(), &action_sets, &partition, &table_out, &list_out,
                                   &first_rule, &states, &k, &tokens, &state_set, &halt);
}

void Run(benchmark::State& state, const std::function<Ref<trees>()>& make) {
  Compile compile;
  for (auto _ : state) {
    state.PauseTiming();
    InitSets();
    ntPreLoSetNums();
    Ref<trees> list = make();
    state.ResumeTiming();
    if (!BuildScanner(std::move(list))) state.SkipWithError("buildscan1 failed");
  }
  state.counters["ndfsm_entries"] = NdfsmCount();
  state.counters["dfsm_entries"] = DfsmCount();
}

void BM_ThreeHundredKeywords(benchmark::State& state) { Run(state, [] { return Keywords(300); }); }
BENCHMARK(BM_ThreeHundredKeywords)->Unit(benchmark::kMillisecond);

void BM_NearlyFullNdfsm(benchmark::State& state) { Run(state, [] { return Keywords(398); }); }
BENCHMARK(BM_NearlyFullNdfsm)->Unit(benchmark::kMillisecond);

void BM_FiveHundredChainedEmptyMoves(benchmark::State& state) { Run(state, [] { return EmptyChain(500); }); }
BENCHMARK(BM_FiveHundredChainedEmptyMoves)->Unit(benchmark::kMillisecond);

}  // namespace
