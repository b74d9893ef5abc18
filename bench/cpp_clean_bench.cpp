// The C++ output's text steps on a module of 5 MB: the clean-up (with and
// without the "_cat_(" breaks), the one-pass "prep" and the collect mode of
// the string literals.
#include <benchmark/benchmark.h>

#include <string>

#include "builder/compile_driver.h"
#include "builder/cpp_output/clean_up.h"
#include "builder/cpp_output/cpp_state.h"
#include "builder/cpp_output/fast_replace.h"
#include "builder/cpp_output/str_lits.h"

namespace {

// A loosely laid module of about `bytes` bytes: functions with blank-rich
// calls, long argument lists, braces alone on their lines, comments, source
// markers and nested concatenations.
std::string LooseModule(size_t bytes) {
  std::string text = "// A generated module\n#include \"App.h\"\n\nnamespace Big {\n";
  // The size is tested before each function, so the last one is finished whole and the text ends a
  // little above `bytes`. The running number f goes into the names and literals, which makes each
  // function's text distinct.
  for (int f = 0; text.size() < bytes; ++f) {
    std::string n = std::to_string(f);
    text += "\n// V2_LINE_ " + n + "\nint   Function" + n + " ( Node* node , int depth , int flags )\n{\n";
    text += "    if ( node == 0 )\n    {\n        Report ( _Str_(\"Empty node " + n + "\") , depth ) ;\n";
    text += "        return 0 ;\n    }\n\n\n    int value = Combine ( node->left , node->right , depth + 1 ,"
            " flags , Lookup ( node->name , table" + n + " ) , 12345 ) ;   \n";
    // Three nested concatenations with literals among the operands and a comment behind the
    // statement: this line gives the "_cat_(" breaks and the literal collector something to work
    // on.
    text += "    Str* s = _cat_(_cat_(_cat_(Name ( node ), _Str_(\" has \")), Name ( node->left )),"
            " _Str_(\" and more text\")); // about the node\n";
    text += "\tswitch ( value )\n\t{\n\t\tcase 1 : return Function" + n + " ( node->left , depth + 1 , flags ) ;\n";
    // The semicolon of the return stands alone on its own line, one more loose layout for the
    // clean-up to meet.
    text += "\t\tdefault : break ;\n\t}\n    return value\n    ;\n}\n";
  }
  // Closes namespace Big, opened in the heading before the loop.
  return text + "}\n";
}

const std::string& Module() {
  // Built once, at the first call. The benchmarks fetch the text before their timed loops, so
  // building it is not measured.
  static const std::string module = LooseModule(5 * 1000 * 1000);
  return module;
}

void BM_CleanUpCpp(benchmark::State& state) {
  const std::string& text = Module();
  // A global switch, set from the benchmark's argument: 0 runs without the breaks, 1 with them. It
  // is put back to 0 after the loop so that later benchmarks don't inherit it.
  mox::CatBreaksOn = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    // The argument strings are made anew in each pass, so their cost is part of the measured time.
    mox::Ref<mox::Str> out = mox::CleanUpCpp(mox::MakeStr("Bench ", 0, 0),
                                             mox::MakeStr(text.data(), static_cast<int32_t>(text.size()), 0),
                                             mox::Ref<mox::Str>(), 0);
    benchmark::DoNotOptimize(out.get());
  }
  mox::CatBreaksOn = 0;
  // Drops the reference this global holds, so the buffer is not carried into the benchmarks that
  // follow.
  mox::CleanBuf = mox::Ref<mox::IntArray>();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CleanUpCpp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FastReplacementPrep(benchmark::State& state) {
  const std::string& text = Module();
  for (auto _ : state) {
    mox::Ref<mox::Str> out = mox::FastReplacement(mox::kPrepMode,
                                                  mox::MakeStr(text.data(), static_cast<int32_t>(text.size()), 0),
                                                  mox::MakeStr("Bench ", 0, 0));
    benchmark::DoNotOptimize(out.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FastReplacementPrep)->Unit(benchmark::kMillisecond);

void BM_CppStrLitsCollect(benchmark::State& state) {
  const std::string& text = Module();
  for (auto _ : state) {
    // Collecting keeps state between calls. Without a reset in each pass, a later pass would start
    // from what the earlier ones collected; the reset itself is timed too.
    mox::ResetStrLits();
    // The same header name as in the #include line that LooseModule writes.
    mox::CppHdrName = "App.h";
    mox::Ref<mox::Str> out = mox::CppStrLits(mox::MakeStr(text.data(), static_cast<int32_t>(text.size()), 0),
                                             mox::MakeStr("Bench ", 0, 0));
    benchmark::DoNotOptimize(out.get());
  }
  mox::ResetStrLits();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CppStrLitsCollect)->Unit(benchmark::kMillisecond);

}  // namespace
