// The scanner generator on scanner sections made from the input's bytes:
// the goal reads the grammar and, where the front end calls the scanner
// generator, both halves of it run on the definition list: the machines,
// then the tables. A section ends in tables or in the abort at a limit. An
// input that opens with "mox " is taken as the grammar itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "compiler/kit/frame.h"
#include "compiler/kit/generator_interface.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/dfsm_build.h"
#include "compiler/scanner_gen/scan_tables.h"
#include "fuzz/grammar_run.h"
#include "fuzz/grammar_skeleton.h"

namespace {

using mox::__int__;
using mox::LocalInt;
using mox::LocalTree;
using mox::Ref;
using mox::trees;

// The machines and the tables from the environment, then the default's
// results (the first rule's name).
bool BuildScanner(int32_t keys, int32_t grammar_name, Ref<trees> environment, __int__* states, __int__* width,
                  __int__* goal_name) {
  LocalInt action_sets, partition, first_rule, n, k, state_set, halt, sets, count;
  LocalTree symbols, list, tokens;
  if (!mox::scanner_gen::ntbuildscan1(0, 0, environment.Share(), &action_sets, &partition, &symbols, &list,
                                      &first_rule, &n, &k, &tokens, &state_set, &halt)) {
    return false;
  }
  if (!mox::scanner_gen::ntbuildscan2(0, symbols.Share(), mox::ChildOf(list.get(), 2), action_sets.value,
                                      partition.value, n.value, k.value + 1, k.value, state_set.value, halt.value,
                                      &sets, &count)) {
    return false;
  }
  return mox::DefaultGenerators().ntbuildscanner(keys, grammar_name, std::move(environment), states, width,
                                                 goal_name);
}

void InstallScannerGenerator() { mox::Generators().ntbuildscanner = &BuildScanner; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using mox::fuzz::RunKind;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = bytes.starts_with("mox ") ? bytes : mox::fuzz::ScannerGrammar(data, size);
  mox::fuzz::CheckRun(mox::fuzz::RunGrammar(text, RunKind::kGoal, &InstallScannerGenerator), RunKind::kGoal);
  return 0;
}
