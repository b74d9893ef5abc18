// moxc's start-up: the command line, the window system, then WinMain.
#include "app/start_up.h"

#include <csignal>
#include <cstdio>

#include "grammar_lib/compile/window_manager_hooks.h"
#include "host/answers/program_options.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/win_main.h"
#include "runtime/text/small_utils.h"
#include "runtime/trace/run_status.h"
#include "window/requests/system_inits.h"

namespace mox {

int RunMoxc(int argc, char** argv) {
  host::ProgramOptions options = host::ParseProgramOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "moxc: %s\n%s", options.error.c_str(), host::ProgramUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(host::ProgramHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    auto date = static_cast<unsigned>(VersionDate());  // 0xYYYYMMDD
    std::printf("moxc (%s) %04X-%02X-%02X\n", ProgramName(), date >> 16, (date >> 8) & 0xFF, date & 0xFF);
    return 0;
  }
  // A closed pipe on standard error (moxc ... 2>&1 | head) ends no compile:
  // the write fails, the files are still written.
  std::signal(SIGPIPE, SIG_IGN);
  host::ApplyProgramOptions(options);
  InstallWindowSystem();
  UseWindowManager();
  WinMain(options.display);
  return RunExitStatus();
}

}  // namespace mox
