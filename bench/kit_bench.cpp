// The cost of one nonterminal frame of the kit: entry (checkpoint, EnterEx),
// an alternation whose first alternative fails and whose second takes a
// token, and the exit with one out-box; beside it the bare EnterEx pair and
// token match that the frame is built around.
#include <benchmark/benchmark.h>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/library_classes.h"
#include "grammar_lib/tables/mox_stack.h"
#include "grammar_lib/tables/token_match.h"

namespace {

using namespace mox;

// A scanner whose every token is 1.
class Ones : public __Getoken__ {
 public:
  void GoGetIt() override { NexToken = 1; }
};

bool bench_err(int32_t k) { return NoMessages(k); }

// bench(int n ^int out) -> b | a
bool ntbench(int32_t n, __int__* out) {
  NtFrame nt({"ntbench", 500}, bench_err, AsInt(n));
  nt.ok = nt.Alt([] { return MatchToken(2); }, [] { return MatchToken(1); });
  return nt.Exit(OutInt(out, n));
}

void Prepare() {
  MakeMoxStack();
  if (!Gitoken) Gitoken = Ref<__Getoken__>::Adopt(NewClassObj<Ones>());
  Gitoken->GoGetIt();
  Debugging = 0;
}

void BM_FrameWithAlternation(benchmark::State& state) {
  Prepare();
  __int__ out{kStackRecord};
  int32_t n = 0;
  for (auto _ : state) {
    Taken = 0;
    benchmark::DoNotOptimize(ntbench(++n, &out));
  }
  benchmark::DoNotOptimize(out.value);
}
BENCHMARK(BM_FrameWithAlternation);

void BM_BareEnterExAndMatch(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    Taken = 0;
    EnterEx(500);
    benchmark::DoNotOptimize(MatchToken(2) || MatchToken(1));
    EnterEx(-500);
  }
}
BENCHMARK(BM_BareEnterExAndMatch);

}  // namespace
