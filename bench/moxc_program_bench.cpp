// moxc as a program on a generated grammar of 2,000 parser rules of three
// alternatives each (a literal and the next rule, or one of two literals):
// the whole run (compile and split), and the split alone of the program
// that run wrote (held split keys, the output named by the answer), so the
// compile's share is the difference. And a scanner just below the state
// limit of 4095 DFSM states: (a x 62)* (a x 65)* b (3,967 rows after the
// reduction; with a x 63 the compile stops at the limit). Headless, in a
// temporary folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Grammar(int rules) {
  std::string text = "mox G:\nparser\nG -> R0 ;\n";
  for (int i = 0; i < rules; ++i) {
    std::string next = i + 1 < rules ? "R" + std::to_string(i + 1) : "'z'";
    text += "R" + std::to_string(i) + " -> 'a' " + next + " | 'b' | 'c' ;\n";
  }
  return text + "end G.\n";
}

class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "moxc_program_bench_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~Folder() { fs::remove_all(path_); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

int Moxc(const Folder& folder, const std::string& args) {
  std::string command = "cd " + folder.path() + " && " + MOXC_PROGRAM + " --display headless --log-dir " +
                        folder.path() + " " + args + " </dev/null >/dev/null 2>&1";
  return std::system(command.c_str());
}

void BM_CompileAndSplit(benchmark::State& state) {
  Folder folder;
  std::ofstream(folder.path() + "/g.mox") << Grammar(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (Moxc(folder, "g.mox") != 0) state.SkipWithError("moxc failed");
  }
  state.counters["rules"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CompileAndSplit)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SplitAlone(benchmark::State& state) {
  Folder folder;
  std::ofstream(folder.path() + "/g.mox") << Grammar(static_cast<int>(state.range(0)));
  if (Moxc(folder, "g.mox") != 0) state.SkipWithError("moxc failed");
  for (auto _ : state) {
    if (Moxc(folder, "--keys caps,shift,ctrl --answer \"MoxC output to split:=MOXout.txt\"") != 0) {
      state.SkipWithError("split failed");
    }
  }
  state.counters["rules"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SplitAlone)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// (a x first)* (a x second)* b as the one scanner rule of a grammar.
std::string RepeatedLoops(int first, int second) {
  auto loop = [](int n) {
    std::string text = "(";
    for (int i = 0; i < n; ++i) text += " 'a'";
    return text + " ) *";
  };
  return "mox L:\nscanner\nX -> " + loop(first) + " " + loop(second) + " 'b' ;\nparser\nL -> X ;\nend L.\n";
}

void BM_ScannerJustBelowTheStateLimit(benchmark::State& state) {
  Folder folder;
  std::ofstream(folder.path() + "/g.mox") << RepeatedLoops(62, 65);
  for (auto _ : state) {
    if (Moxc(folder, "g.mox") != 0) state.SkipWithError("moxc failed");
  }
}
BENCHMARK(BM_ScannerJustBelowTheStateLimit)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
