// The moxc entry point: the host options, then the program's start-up.
#include <cstdio>

#include "compiler/codegen/install_code_generator.h"
#include "grammar_lib/window_manager_hooks.h"
#include "host/program_options.h"
#include "runtime/platform/win_main.h"
#include "runtime/run_status.h"
#include "window/system_inits.h"

int main(int argc, char** argv) {
  host::ProgramOptions options = host::ParseProgramOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "moxc: %s\n%s", options.error.c_str(), host::ProgramUsage());
    return 2;
  }
  host::ApplyProgramOptions(options);
  mox::InstallWindowSystem();
  mox::UseWindowManager();
  mox::InstallCodeGenerator();
  mox::WinMain(options.display);
  return mox::RunExitStatus();
}
