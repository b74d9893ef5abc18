// A Cancel click on the split's progress dialog ends the program with exit
// status 1, its open files closed first.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/host/temp_folder.h"

namespace {

TEST(SplitCancel, EndsTheProgramWithItsFilesClosed) {
  TempFolder logs;
  std::string command = "timeout 120 " + std::string(MOXC_SPLIT_CANCEL) + " --display headless --log-dir " +
                        logs.path() + " </dev/null 2>" + (logs / "stderr.txt");
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  std::string errors = ReadText(logs / "stderr.txt");
  EXPECT_EQ(WEXITSTATUS(status), 1) << errors;
  EXPECT_NE(errors.find("closed a.txt\n"), std::string::npos) << errors;
  EXPECT_NE(errors.find("closed b.txt\n"), std::string::npos) << errors;
  std::string log = ReadText(logs / "DebugLog.txt");
  EXPECT_NE(log.find("'Pkg#"), std::string::npos) << "the cancel came during a split";
  EXPECT_NE(log.rfind("--- Quit --- "), std::string::npos) << "the log stays open to the end";
}

}  // namespace
