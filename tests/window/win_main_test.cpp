#include "runtime/platform/win_main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "runtime/hooks/front_end_hooks.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/gooy.h"
#include "runtime/platform/win_proc_hooks.h"
#include "runtime/processes/process_list.h"
#include "runtime/trace/run_status.h"
#include "tests/runtime/process_test_support.h"
#include "window/requests/system_inits.h"

namespace mox {
namespace {

// Each test runs the whole program in a child of its own: the program ends
// the process it runs in.
class WinMainRun : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

  // Starts the program with the main routine; it must not come back.
  [[noreturn]] static void Run(ProgramMainFn main_routine) {
    InstallWindowSystem();
    SetProgramMain(main_routine);
    WinMain({});
    std::fprintf(stderr, "WinMain returned\n");
    std::_Exit(9);
  }
};

void Nothing() {}
void FailedRun() { SetRunFailed(); }
void Throws(int32_t, Event*) { throw std::runtime_error("on the GUI thread"); }
void RequestThatFails() { Gooy(2140, FourCC("Fail"), 0, 0, 0); }
void SeesTheStartUp() {
  // Started by System_Inits: the main window and 'Sys!' exist, and this is
  // the main process, named after the program.
  bool ok = MainProcess() == CurrentProcess() && SysProcess() != nullptr && IsGuiThread() == 0 &&
            ProcessCode(CurrentProcess()) == FourCC("MOX2");
  if (!ok) SetRunFailed();
}

TEST_F(WinMainRun, TheProgramEndsWhenItsMainRoutineReturns) {
  EXPECT_EXIT(Run(&Nothing), ::testing::ExitedWithCode(0), "");
}

TEST_F(WinMainRun, TheMainRoutineRunsOnTheMainProcessAfterStartUp) {
  EXPECT_EXIT(Run(&SeesTheStartUp), ::testing::ExitedWithCode(0), "");
}

TEST_F(WinMainRun, AFailedRunEndsWithStatusOne) {
  EXPECT_EXIT(Run(&FailedRun), ::testing::ExitedWithCode(1), "");
}

TEST_F(WinMainRun, AFailureOnTheGuiThreadEndsTheProgramAfterItsReport) {
  EXPECT_EXIT(
      {
        SetGuiRequestHandler(2140, &Throws);
        Run(&RequestThatFails);
      },
      ::testing::ExitedWithCode(1), "Something went wrong");
}

// The reason goes to standard error before the "Oops" box.
TEST_F(WinMainRun, AStartThatFailsSaysWhyAndOopsAndReturnsAsFailed) {
  EXPECT_EXIT(
      {
        host::StartDisplay({});  // the display is taken: the start-up cannot have it
        InstallWindowSystem();
        int32_t result = WinMain({});
        std::_Exit(result == 0 && RunFailed() ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "moxc: cannot start: the display is already running\n(.|\n)*Oops");
}

// Each part of the window system's start-up that cannot be made stops it with
// its reason: the main window without a display; the reason then reaches
// standard error before the "Oops" box and the run fails.
TEST_F(WinMainRun, TheMainWindowNotMadeStopsTheStartUp) {
  EXPECT_EXIT(
      {
        InstallWindowSystem();
        const char* why = System_Inits(nullptr, nullptr);  // no display: no window
        std::fprintf(stderr, "%s\n", why != nullptr ? why : "started");
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(3), "^the main window cannot be made\n$");
}

TEST_F(WinMainRun, AWindowSystemThatCannotStartSaysWhyAndFails) {
  EXPECT_EXIT(
      {
        InstallWindowSystem();
        WinProcHooks hooks = WinProc();
        hooks.system_inits = [](IntArray*, IntArray*) -> const char* {
          return "the application process cannot be started";
        };
        InstallWinProcHooks(hooks);
        int32_t result = WinMain({});
        std::_Exit(result == 0 && RunFailed() ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "moxc: cannot start: the application process cannot be started\n(.|\n)*Oops");
}

}  // namespace
}  // namespace mox
