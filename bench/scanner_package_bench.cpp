// The cost of the whole scanner package (ntbuildscanner: both machines, the
// tables, the action cases, Getoken, InitzScanner and the token matchers)
// for 200 scanner rules of three letters each and 2,000 reserved words.
// Tracing is off; the output goes to a temporary file; each build starts
// from an empty set store.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "bench/definition_lists.h"
#include "bench/output_session.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/scanner_driver.h"
#include "compiler/scanner_gen/tranlist/set_numbers.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/trees/packed_attrs.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/trees/tree_store.h"

namespace {

using namespace mox;

constexpr int32_t kRules = 200;
constexpr int32_t kWords = 2000;

using bench::Id;
using bench::Int;

// n rules of three letters, tokens 40, 41, ..., named "t" and their number.
Ref<trees> Rules(int32_t n) {
  return bench::ThreeLetterWords(n, [](Ref<trees> chain, int32_t accept, int32_t i) {
    return BuildNode(code::kTk, BuildNode(code::kTk, Int(40 + i), nullptr), std::move(chain), Int(accept),
                     BuildNode(code::kNo, Int(Id("t" + std::to_string(i)))));
  });
}

// The scanner information with n reserved words "w0", "w1", ...
Ref<trees> ScanInfo(int32_t n) {
  Ref<trees> words = BuildNode(code::kTk, Int(256 + 40));
  for (int32_t i = 0; i < n; ++i) words = BuildNode(code::kNn, Int(Id("w" + std::to_string(i))), std::move(words));
  return BuildNode(code::kNo, nullptr, BuildNode(code::kEq, nullptr), BuildNode(code::kNt, Int(40 + kRules)), nullptr,
                   std::move(words));
}

bool BuildPackage() {
  LocalTree table, with_info, environment;
  fnlxinto(1, nullptr, Int(1), 0, &table);
  fnlxinto(9, table.Take(), ScanInfo(kWords), 0, &with_info);
  fnpackattributes(with_info.Take(), 0, 0, 0, Rules(kRules), 0, &environment);
  LocalInt states, width, first;
  ResetDebugLine();
  return scanner_gen::ntbuildscanner(0, Id("G"), environment.Take(), &states, &width, &first);
}

void BM_TwoHundredRulesTwoThousandWords(benchmark::State& state) {
  bench::OutputSession output("moxc_scanner_package_bench.v2");
  InitStrings();
  for (auto _ : state) {
    state.PauseTiming();
    InitSets();
    ntPreLoSetNums();
    state.ResumeTiming();
    if (!BuildPackage()) state.SkipWithError("buildscanner failed");
  }
}
BENCHMARK(BM_TwoHundredRulesTwoThousandWords)->Unit(benchmark::kMillisecond);

}  // namespace
