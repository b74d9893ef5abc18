// The start-up of moxc: the options, the error report on standard error, the window system, the run.
#include "app/start_up.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/window_manager_hooks.h"
#include "host/answers/answers.h"
#include "host/answers/program_options.h"
#include "runtime/platform/main_window.h"
#include "host/system/registry_store.h"
#include "host/system/files.h"
#include "runtime/platform/win_main.h"
#include "runtime/text/small_utils.h"
#include "runtime/processes/program_end.h"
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
  std::string store = host::RegistryFile().empty() ? "(no home folder)" : "\"" + host::RegistryFile() + "\"";
  switch (host::CheckRegistryStore()) {
    case host::RegistryStoreState::kFolder:
      std::fprintf(stderr, "moxc: cannot start: the settings store %s is a folder\n", store.c_str());
      return 1;
    case host::RegistryStoreState::kUnwritable:
      std::fprintf(stderr, "moxc: the settings store %s cannot be written: settings are read, not kept\n",
                   store.c_str());
      host::SetRegistryReadOnly(true);
      break;
    case host::RegistryStoreState::kUsable:
      break;
  }
  // A scripted value that names no button of a message box ends the run
  // as a fault of the command line, with what was written kept.
  host::ProgramAnswerer().SetStop([] { EndProgram(2); });
  host::SetFileFaultFromEnvironment();
  SetErrorReportHook(&ReportOnStandardError);
  InstallWindowSystem();
  UseWindowManager();
  WinMain(options.display);
  return RunExitStatus();
}

}  // namespace mox
