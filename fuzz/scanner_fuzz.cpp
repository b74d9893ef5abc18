// The scanner generator on scanner sections made from the input's bytes:
// the goal reads the grammar and, where the front end calls the scanner
// generator, the real one writes the scanner package (both machines, the
// tables, the action cases and the token matchers). A section ends in a
// package or in the abort at a limit. An input that opens with "mox " is
// taken as the grammar itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "compiler/scanner_gen/install_scanner_generator.h"
#include "fuzz/grammar_run.h"
#include "fuzz/grammar_skeleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using mox::fuzz::RunKind;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = bytes.starts_with("mox ") ? bytes : mox::fuzz::ScannerGrammar(data, size);
  mox::fuzz::CheckRun(mox::fuzz::RunGrammar(text, RunKind::kGoal, &mox::InstallScannerGenerator), RunKind::kGoal);
  FuzzLeakCheck();
  return 0;
}
