// Export and import of large library packages in the text form: a tree of
// n nodes, each with two children and an int, written to the output channel
// and read back through the library channel. Reports nodes per second and
// the size of the text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "grammar_lib/channels/channel_open.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/compile/library_file.h"
#include "grammar_lib/packages/library_packages.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/trees/tree_store.h"

namespace {

using namespace mox;

// A tree of n nodes: node i has the children 2i and 2i + 1 and the int i.
Ref<trees> Tree(int32_t n) {
  std::vector<Ref<trees>> nodes(static_cast<size_t>(n) + 1);
  for (int32_t i = n; i >= 1; --i) {
    Ref<trees> left = 2 * i <= n ? std::move(nodes[static_cast<size_t>(2 * i)]) : nullptr;
    Ref<trees> right = 2 * i + 1 <= n ? std::move(nodes[static_cast<size_t>(2 * i + 1)]) : nullptr;
    nodes[static_cast<size_t>(i)] = build(10, nullptr, std::move(left), std::move(right), fnmakeinttree(i), nullptr,
                                          nullptr, nullptr, nullptr, nullptr, 3);
  }
  return std::move(nodes[1]);
}

// The library state, a name and the output channel on a file of /tmp.
struct Setup {
  std::string path = (std::filesystem::temp_directory_path() / "moxc-package-bench.txt").string();
  __int__ name{kStackRecord};
  Setup() {
    InitStrings();
    InitSets();
    BinaryLibrary = 0;
    Debugging = 0;
    NoisyScan = 0;
    fninitbl();
    for (char c : std::string("bench")) fnaddtbl(c);
    fnstrindex(0, 1, &name);
  }
  ~Setup() { std::remove(path.c_str()); }
  double Export(const Ref<trees>& root) {
    OutputPathSetting = MakeStr(path.c_str(), 0, 0);
    CompileState = 0;
    IO_Startup();
    OutputChannel = myFileOpen(kOutputChannel, nullptr);
    fnexportree(name.value, root.Share());
    myFileClose(kOutputChannel);
    OutputChannel = 0;
    return static_cast<double>(std::filesystem::file_size(path));
  }
  int32_t Import() {
    LibraryPath = MakeStr(path.c_str(), 0, 0);
    CompileState = 0;
    IO_Startup();
    __tree__ box{kStackRecord};
    return fngetlibpkg(name.value, 0, &box);
  }
};

void BM_Export(benchmark::State& state) {
  auto n = static_cast<int32_t>(state.range(0));
  Setup setup;
  Ref<trees> root = Tree(n);
  double bytes = 0;
  for (auto _ : state) bytes = setup.Export(root);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["text_bytes"] = bytes;
}
BENCHMARK(BM_Export)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The reader takes at most 399,999 records (nodes and int leaves together),
// so the largest of these trees it reads has 190,000 nodes.
void BM_Import(benchmark::State& state) {
  auto n = static_cast<int32_t>(state.range(0));
  Setup setup;
  double bytes = setup.Export(Tree(n));
  int32_t result = 0;
  for (auto _ : state) result = setup.Import();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["text_bytes"] = bytes;
  state.counters["imported"] = result;
}
BENCHMARK(BM_Import)->Arg(10000)->Arg(100000)->Arg(190000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
