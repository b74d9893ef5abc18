// The moxc entry point: the compiler's parts are installed, then the start-up runs.
#include "app/start_up.h"
#include "compiler/codegen/install_code_generator.h"
#include "compiler/frontend/program_entry.h"
#include "compiler/scanner_gen/install_scanner_generator.h"
#include "runtime/hooks/front_end_hooks.h"

int main(int argc, char** argv) {
  mox::InstallCodeGenerator();
  mox::InstallScannerGenerator();
  mox::SetProgramMain(&mox::main);
  return mox::RunMoxc(argc, argv);
}
