// The start-up of moxc: the options, the error report on standard error, the window system, the run.
#include "app/start_up.h"

#include <cstdio>
#include <string>

#include "grammar_lib/compile/abort_guard.h"

#include "grammar_lib/compile/window_manager_hooks.h"
#include "host/answers/program_options.h"
#include "runtime/platform/win_main.h"
#include "runtime/trace/run_status.h"
#include "window/requests/system_inits.h"

namespace mox {
namespace {

// A compile's error on standard error in the form compilers use:
// "FILE:LINE: MESSAGE".
void ReportOnStandardError(const std::string& path, int32_t line, const std::string& message) {
  std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), line, message.c_str());
  std::fflush(stderr);
}

}  // namespace

int RunMoxc(int argc, char** argv) {
  host::ProgramOptions options = host::ParseProgramOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "moxc: %s\n%s", options.error.c_str(), host::ProgramUsage());
    return 2;
  }
  host::ApplyProgramOptions(options);
  SetErrorReportHook(&ReportOnStandardError);
  InstallWindowSystem();
  UseWindowManager();
  WinMain(options.display);
  return RunExitStatus();
}

}  // namespace mox
