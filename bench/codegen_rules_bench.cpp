// The cost of generating the nonterminal part of a program: ntcheckntcalls
// over definition lists of 100 and 2,000 rules made in place, each rule an
// alternation of three items (a literal, a call of the next rule, another
// literal), so the list holds a definition and a call per rule. The
// prototypes and function pairs go to an output file of the temporary
// folder; tracing is off and the status line goes nowhere. Each reports
// rules per second, so the growth from 100 to 2,000 shows.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "bench/definition_lists.h"
#include "bench/output_session.h"
#include "compiler/codegen/install_code_generator.h"
#include "compiler/codegen/rules/codegen_driver.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/generator_interface.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/trees/tree_store.h"

namespace {

using namespace mox;

using bench::Id;

// The output session with the string table and the generator installed.
class Output {
 public:
  Output() : output_("moxc_codegen_rules_bench.v2") {
    InitStrings();
    InstallCodeGenerator();
  }
  ~Output() {
    ResetGenerators();
    ResetImage();
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

 private:
  bench::OutputSession output_;
};

Ref<trees> Token(int32_t code) { return BuildNode(code::kTk, fnmakeinttree(code), nullptr, nullptr); }

Ref<trees> Call(int32_t name) { return BuildNode(code::kNt, fnmakeinttree(name), nullptr, nullptr, nullptr, nullptr); }

// The table and the definition list of n rules r0 .. r(n-1), each
// r -> 'a' | next | 'c' (the last: 'a' | 'b' | 'c').
struct Grammar {
  Ref<trees> table;
  Ref<trees> list;
};

Grammar Rules(int32_t n) {
  int32_t a = Id("a"), b = Id("b"), c = Id("c");
  LocalTree table;
  fnlxinto(1, nullptr, fnmakeinttree(1), 0, &table);
  Ref<trees> list;
  for (int32_t k = 0; k < n; ++k) {
    int32_t name = Id("r" + std::to_string(k));
    int32_t next = k + 1 < n ? Id("r" + std::to_string(k + 1)) : 0;
    Ref<trees> middle = next ? Call(next) : Token(b);
    Ref<trees> body = BuildNode(code::kAl, nullptr, BuildNode(code::kAl, nullptr, Token(a), std::move(middle)),
                                Token(c));
    Ref<trees> def = BuildNode(code::kNt, nullptr, BuildNode(code::kNo, fnmakeinttree(0), nullptr, nullptr),
                               std::move(body));
    LocalTree more;
    fnlxintoat(name, table.Take(), def.Share(), &more);
    table.value = more.Take().Leak();
    list = BuildNode(code::kNt, fnmakeinttree(name), std::move(list), std::move(def));
    if (next) list = BuildNode(code::kNc, fnmakeinttree(name), std::move(list), Call(next));
  }
  return {table.Take(), BuildNode(code::kLx, nullptr, std::move(list))};
}

void Generate(benchmark::State& state, int32_t n) {
  Output output;
  for (auto _ : state) {
    state.PauseTiming();
    InitSets();
    fnnewimage(16);
    Grammar g = Rules(n);
    state.ResumeTiming();
    if (!codegen::ntcheckntcalls(std::move(g.table), 9, std::move(g.list))) state.SkipWithError("checkntcalls failed");
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_HundredRules(benchmark::State& state) { Generate(state, 100); }
BENCHMARK(BM_HundredRules)->Unit(benchmark::kMillisecond);

void BM_TwoThousandRules(benchmark::State& state) { Generate(state, 2000); }
BENCHMARK(BM_TwoThousandRules)->Unit(benchmark::kMillisecond);

}  // namespace
