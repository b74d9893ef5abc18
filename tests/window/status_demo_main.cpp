// moxc with a main routine of its own, for the tests: it writes status lines
// with a progress, opens the progress dialog, moves its bar to the end and
// ends. A cancelled dialog makes the run fail.
#include <cstdio>

#include "host/answers/program_options.h"
#include "runtime/hooks/front_end_hooks.h"
#include "runtime/platform/win_main.h"
#include "runtime/trace/run_status.h"
#include "runtime/format/form_int.h"
#include "runtime/text/strings.h"
#include "window/widgets/progress_dialog.h"
#include "window/widgets/status_window.h"
#include "window/requests/system_inits.h"

namespace {

mox::Ref<mox::Str> Text(const char* text) { return mox::MakeStr(text, 0, 0); }

void ShowProgress() {
  mox::StatusMsg(Text("Reading the grammar"));
  mox::SysStatus* status = mox::StatusInstance();
  status->ShowStat(nullptr, -3);
  for (int32_t step = 1; step <= 3; ++step) {
    status->ShowStat(mox::CatNum(Text("Step "), step, nullptr), step);
  }
  mox::WindInfo* dialog = mox::NewProgress(3, Text("Splitting"));
  for (int32_t part = 1; part <= 3 && dialog != nullptr; ++part) {
    if (mox::ProgressMsg(dialog, part, mox::CatNum(Text("package "), part, nullptr)) == nullptr) mox::SetRunFailed();
  }
  if (dialog == nullptr) mox::SetRunFailed();
  mox::EndProgress(dialog);
  mox::HideStatus();
}

}  // namespace

int main(int argc, char** argv) {
  host::ProgramOptions options = host::ParseProgramOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "status_demo: %s\n", options.error.c_str());
    return 2;
  }
  host::ApplyProgramOptions(options);
  mox::InstallWindowSystem();
  mox::SetProgramMain(&ShowProgress);
  mox::WinMain(options.display);
  return mox::RunExitStatus();
}
