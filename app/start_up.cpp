#include "app/start_up.h"

#include <cstdio>

#include "grammar_lib/compile/window_manager_hooks.h"
#include "host/answers/program_options.h"
#include "host/system/files.h"
#include "runtime/platform/win_main.h"
#include "runtime/trace/run_status.h"
#include "window/requests/system_inits.h"

namespace mox {

int RunMoxc(int argc, char** argv) {
  host::ProgramOptions options = host::ParseProgramOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "moxc: %s\n%s", options.error.c_str(), host::ProgramUsage());
    return 2;
  }
  host::ApplyProgramOptions(options);
  host::SetFileFaultFromEnvironment();
  InstallWindowSystem();
  UseWindowManager();
  WinMain(options.display);
  return RunExitStatus();
}

}  // namespace mox
