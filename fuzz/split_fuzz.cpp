// The splitter on any text, as the split keys run it on a file of the
// user's choice: the split either fails with its errors logged or keeps
// every function of the text once, byte for byte, and no segment calls into
// a later one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/grammar_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using mox::fuzz::RunKind;
  const std::string text(reinterpret_cast<const char*>(data), size);
  mox::fuzz::CheckRun(mox::fuzz::RunGrammar(text, RunKind::kSplit), RunKind::kSplit);
  FuzzLeakCheck();
  return 0;
}
