// Whole compiles through the goal as moxc runs them: the code generator
// installed, and either the real scanner generator or the tests' stand-in
// for it (section 4's frame around an empty scanner package); on the
// virtual clock's fixed date, so the header's date is always the same, and
// with the runner's empty registry store.
#pragma once

#include <string>

#include "compiler/codegen/install_code_generator.h"
#include "compiler/kit/generator_interface.h"
#include "compiler/scanner_gen/install_scanner_generator.h"
#include "host/system/clock.h"
#include "tests/codegen/scanner_stand_in.h"
#include "tests/frontend/goal_harness.h"

namespace mox::testing {

// Which scanner generator a whole compile runs.
enum class ScannerGen { kStandIn, kReal };

class WholeCompileTest : public GoalTest {
 protected:
  KitRun Compile(const std::string& text, ScannerGen scanner = ScannerGen::kStandIn) {
    host::UseVirtualClock({2026, 12, 27, 23, 0, 0, 0, 0});
    InstallCodeGenerator();
    if (scanner == ScannerGen::kReal) {
      InstallScannerGenerator();
    } else {
      Generators().ntbuildscanner = &StandInScanner;
    }
    KitRun run = RunGoal(text);
    host::UseRealClock();
    return run;
  }
};

}  // namespace mox::testing
