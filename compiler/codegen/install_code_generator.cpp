#include "compiler/codegen/install_code_generator.h"

#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/progress.h"

// The generator interface lands in the kit with the goal's work; this
// library is built before and after that landing.
#if __has_include("compiler/kit/generator_interface.h")
#include "compiler/kit/generator_interface.h"
#define MOXC_GENERATOR_INTERFACE 1
#endif

namespace mox {

void InstallCodeGenerator() {
#ifdef MOXC_GENERATOR_INTERFACE
  GeneratorInterface& entries = Generators();
  entries.ntProgress = &codegen::ntProgress;
  entries.ntTreeSee = &codegen::ntTreeSee;
  entries.ntOopsFail = &codegen::ntOopsFail;
#endif
}

}  // namespace mox
