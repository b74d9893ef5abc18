// moxc with a main routine that splits a generated program again and again
// while a helper thread clicks the progress dialog's Cancel button. Two files
// are open meanwhile; every file closed is told on standard error. The
// cancel ends the program.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "builder/split_pkgs.h"
#include "builder/split_state.h"
#include "host/display/display_windows.h"
#include "host/display/input.h"
#include "host/system/paths.h"
#include "host/answers/program_options.h"
#include "runtime/files/close_file_hooks.h"
#include "runtime/files/file_rec.h"
#include "runtime/hooks/front_end_hooks.h"
#include "runtime/files/open_in_dir.h"
#include "runtime/platform/win_main.h"
#include "runtime/trace/run_status.h"
#include "synthetic_program.h"
#include "window/widgets/progress_dialog.h"
#include "window/requests/system_inits.h"

namespace {

void TellClosed(const mox::FileRec* rec) {
  if (rec->name != nullptr) std::fprintf(stderr, "closed %s\n", rec->name->Chars());
}

// Whether the debug log has shown a package's progress line, so that a
// click lands during a split however slowly it starts.
bool PackageShown() {
  std::ifstream log(host::LogFolder() + "/DebugLog.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  return text.find("'Pkg#") != std::string::npos;
}

// Clicks Cancel whenever the dialog is shown once a package was shown,
// until the program ends.
void ClickCancel() {
  while (!PackageShown()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    mox::WindInfo* dialog = mox::ProgressDialog();
    if (dialog == nullptr || !host::IsWindowVisible(dialog->handle)) continue;
    for (mox::Widgit* w = dialog->first_child; w != nullptr; w = w->next_sibling) {
      if (w->kind == mox::FourCC("Butn")) host::InjectControlClick(w->handle);
    }
  }
}

void SplitUntilCancelled() {
  mox::InstallCloseFileHooks({.forget_resource_file = &TellClosed});
  for (const char* name : {"/a.txt", "/b.txt"}) {
    std::string path = host::LogFolder() + name;
    if (mox::OpenPath(mox::MakeStr(path.c_str(), 0, 0), 2) == nullptr) return;
  }
  mox::testing::SyntheticProgram prog;
  for (int i = 0; i < 200; ++i) {
    prog.procs.push_back({"P" + std::to_string(i), 10000, {"P" + std::to_string((i + 1) % 200)}});
  }
  std::string text = mox::testing::BuildProgram(prog);
  std::thread(&ClickCancel).detach();
  for (;;) {
    mox::PkgBudget = 600000;
    mox::SplitSource = mox::MakeStr(text.data(), static_cast<int32_t>(text.size()), 0);
    mox::SplitPkgs(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  host::ProgramOptions options = host::ParseProgramOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "split_cancel: %s\n", options.error.c_str());
    return 2;
  }
  host::ApplyProgramOptions(options);
  mox::InstallWindowSystem();
  mox::SetProgramMain(&SplitUntilCancelled);
  mox::WinMain(options.display);
  return mox::RunExitStatus();
}
