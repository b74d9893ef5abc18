// Costs of the grammar library's data stores at two sizes each: the string
// table filled to its capacity and searched, the set store filled with small
// sets and their unions, and a large tree built, compared and dropped. Each
// reports items per second, so the two sizes show whether the cost grows
// linearly.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/trees/tree_compare.h"
#include "grammar_lib/trees/tree_store.h"

namespace {

using namespace mox;

int32_t EnterText(const std::string& text, __int__* box) {
  fninitbl();
  for (char c : text) fnaddtbl(static_cast<unsigned char>(c));
  fnstrindex(0, 2, box);
  return box->value;
}

// Enters `texts` names (the default table holds about 10,200), then looks up
// `lookups` names among them.
void BM_StringTableFillAndLookUp(benchmark::State& state) {
  auto texts = static_cast<int32_t>(state.range(0));
  auto lookups = static_cast<int32_t>(state.range(1));
  // Identifier-like names of 3 to 12 letters, digits and underscores.
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";
  uint32_t seed = 1;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  std::vector<std::string> names;
  for (int32_t i = 0; i < texts; ++i) {
    std::string name(1, kChars[next(52)]);
    for (uint32_t n = next(10) + 2; n > 0; --n) name.push_back(kChars[next(63)]);
    names.push_back(std::to_string(i) + name);  // distinct
  }
  __int__ box{kStackRecord};
  for (auto _ : state) {
    InitStrings();
    for (const std::string& name : names) EnterText(name, &box);
    int64_t sum = 0;
    for (int32_t i = 0; i < lookups; ++i) sum += EnterText(names[static_cast<size_t>(i % texts)], &box);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * (texts + lookups));
  ResetStringTable();
}
BENCHMARK(BM_StringTableFillAndLookUp)->Args({5000, 500000})->Args({10000, 1000000})->Unit(benchmark::kMillisecond);

// Fills a store of `units` * 1024 cells with sets of 1 to 50 elements, each
// united with the one before, until the store is nearly full.
void BM_SetStoreSetsAndUnions(benchmark::State& state) {
  auto units = static_cast<int32_t>(state.range(0));
  int64_t cells = 0;
  for (auto _ : state) {
    ResetSetStore();
    SetSetCapacity(units);
    InitSets();
    uint32_t seed = 7;
    auto next = [&seed](uint32_t n) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int32_t>((seed >> 8) % n);
    };
    __int__ set{kStackRecord};
    __int__ joined{kStackRecord};
    int32_t previous = 0;
    while (SetCellsInUse() < SetCapacity() - 5000) {  // a round makes at most about 1400 cells
      set.value = 0;
      for (int32_t size = next(50) + 1; size > 0; --size) fnaddset(next(2000), set.value, &set);
      fnunion(set.value, previous, &joined);
      previous = set.value;
    }
    cells += SetCellsInUse();
  }
  state.SetItemsProcessed(cells);
  ResetSetStore();
  SetSetCapacity(kDefaultSetCells / kSetCapacityUnit);
}
BENCHMARK(BM_SetStoreSetsAndUnions)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

std::vector<trees*> made;
trees* Recording() {
  trees* t = NewClassObj<trees>();
  if (t != nullptr) made.push_back(t);
  return t;
}

// A spine of nodes, each with a side node of two leaves: `nodes` nodes.
Ref<trees> Comb(int32_t nodes) {
  Ref<trees> spine;
  for (int32_t i = 0; i < nodes / 2; ++i) {
    Ref<trees> side = build(8, nullptr, fnmakeinttree(i % 196 + 1), fnmakeinttree(i % 97 + 1), nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, 2);
    spine = build(9, nullptr, std::move(side), std::move(spine), nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, 2);
  }
  return spine;
}

// Builds two trees of `nodes` nodes each, compares them and drops them.
void BM_TreeBuildCompareDrop(benchmark::State& state) {
  auto nodes = static_cast<int32_t>(state.range(0));
  SetNodeAllocator(&Recording);
  for (auto _ : state) {
    Ref<trees> a = Comb(nodes);
    Ref<trees> b = Comb(nodes);
    benchmark::DoNotOptimize(comparetree(a.Share(), b.Share()));
    a.Reset();
    b.Reset();
    state.PauseTiming();  // a release never frees a node: free them here
    for (trees* t : made) {
      if (!t->IsPermanent()) TypedDeleter<trees>(t);
    }
    made.clear();
    state.ResumeTiming();
  }
  SetNodeAllocator(nullptr);
  state.SetItemsProcessed(state.iterations() * 2 * static_cast<int64_t>(nodes));
}
BENCHMARK(BM_TreeBuildCompareDrop)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
