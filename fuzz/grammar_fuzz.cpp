// The input as a grammar file, built twice: fuzz_frontend runs the goal
// alone inside a begun compile, nothing generated; fuzz_compile the whole
// compile, the program's main routine with the compile driver in mode 1 and
// the code generator installed, whose verdict is the log's "Success " or
// "Failed " line or the abort's message. The mutator keeps the header and
// closing lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/grammar_run.h"
#include "fuzz/grammar_skeleton.h"

namespace {

#ifdef MOXC_FUZZ_WHOLE_COMPILE
constexpr mox::fuzz::RunKind kKind = mox::fuzz::RunKind::kCompile;
#else
constexpr mox::fuzz::RunKind kKind = mox::fuzz::RunKind::kGoal;
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  mox::fuzz::CheckRun(mox::fuzz::RunGrammar(text, kKind), kKind);
  FuzzLeakCheck();
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  return mox::fuzz::MutateKeepingSkeleton(data, size, max_size, seed);
}
