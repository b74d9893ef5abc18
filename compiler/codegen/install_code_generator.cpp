/*
 * Points eight entries of the shared generator interface at the code generator's own routines.
 * Generators() hands out a reference, so the assignments take effect for later calls made through
 * it. Fields not assigned here keep their values, and a repeated call stores the same pointers
 * again.
 */
#include "compiler/codegen/install_code_generator.h"

#include "compiler/codegen/rules/codegen_driver.h"
#include "compiler/codegen/text/call_tree.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/output_frame.h"
#include "compiler/codegen/text/progress.h"

#include "compiler/kit/generator_interface.h"

namespace mox {

void InstallCodeGenerator() {
  GeneratorInterface& entries = Generators();
  entries.ntProgress = &codegen::ntProgress;
  entries.ntTreeSee = &codegen::ntTreeSee;
  entries.ntOopsFail = &codegen::ntOopsFail;
  entries.ntstartoutput = &codegen::ntstartoutput;
  entries.ntglobalname = &codegen::ntglobalname;
  entries.ntdolibrary = &codegen::ntdolibrary;
  entries.ntShowCallTree = &codegen::ntShowCallTree;
  entries.ntcheckntcalls = &codegen::ntcheckntcalls;
  // The file's end and the goal-name check are the kit's own routine.
}

}  // namespace mox
