#include "runtime/processes/process_end.h"

#include <gtest/gtest.h>

#include "process_test_support.h"
#include "runtime/processes/program_end.h"
#include "runtime/trace/run_status.h"

namespace mox {
namespace {

using testing::IdleProcess;

class ProgramEnd : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ProgramEnd, TheMainProcessEndsTheProgramWithStatusZero) {
  EXPECT_EXIT(
      {
        IdleProcess main_process("Main");
        SetMainProcess(main_process.get());
        main_process.get()->ProcessEnd();
      },
      ::testing::ExitedWithCode(0), "");
}

// The same end as above, after the run was marked failed: only the mark
// changes the status.
TEST_F(ProgramEnd, AFailedRunEndsWithStatusOne) {
  EXPECT_EXIT(
      {
        IdleProcess main_process("Main");
        SetMainProcess(main_process.get());
        SetRunFailed();
        main_process.get()->ProcessEnd();
      },
      ::testing::ExitedWithCode(1), "");
}

TEST_F(ProgramEnd, TheEndOfTheGuiProcessEndsTheProgramAsFailed) {
  EXPECT_EXIT(QuitMyProcess(), ::testing::ExitedWithCode(1), "");
}

int32_t seen_status = -1;
void RecordStatus(int32_t status) {
  seen_status = status;
  std::fprintf(stderr, "ending with %d\n", status);
}

TEST_F(ProgramEnd, TheEndHandlerRunsFirst) {
  EXPECT_EXIT(
      {
        SetProgramEndHandler(&RecordStatus);
        EndProgram(3);
      },
      ::testing::ExitedWithCode(3), "ending with 3");
}

TEST(QuitProcess, TheWindowManagerMayTakeItOver) {
  static ProcessRec* quit_seen;
  quit_seen = nullptr;
  InstallQuitProcess([](ProcessRec* p) { quit_seen = p; });
  IdleProcess p("Quit");
  Quit_Process(p.get());
  EXPECT_EQ(quit_seen, p.get());
  EXPECT_NE(p.get()->code.load(), 0);  // the handler did not end it
  InstallQuitProcess(nullptr);
  Quit_Process(p.get());  // the stand-in ends it at once (not on its own thread)
  EXPECT_EQ(p.get()->code.load(), 0);
}

}  // namespace
}  // namespace mox
