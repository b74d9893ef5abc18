// moxc with a main routine that writes status lines and opens the progress
// dialog, run as a program: headless, without a terminal, it runs to its end.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/host/temp_folder.h"

namespace {

std::vector<std::string> Lines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t stop = text.find(end, at);
    if (stop == std::string::npos) stop = text.size();
    lines.push_back(text.substr(at, stop - at));
    at = stop + end.size();
  }
  return lines;
}

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines) {
    if (line.rfind(start, 0) == 0) return true;
  }
  return false;
}

TEST(StatusDemo, RunsHeadlessToItsEnd) {
  TempFolder logs;
  std::string command = "timeout 60 " + std::string(MOXC_STATUS_DEMO) + " --display headless --log-dir " +
                        logs.path() + " </dev/null 2>" + (logs / "stderr.txt");
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  std::string errors = ReadText(logs / "stderr.txt");
  EXPECT_EQ(WEXITSTATUS(status), 0) << errors;
  // Each change of the status text is a line of its own.
  EXPECT_EQ(Lines(errors, "\n"),
            (std::vector<std::string>{"Reading the grammar", "33% Step 1", "66% Step 2", "100% Step 3"}));
  std::vector<std::string> log = Lines(ReadText(logs / "DebugLog.txt"), "\r\n");
  EXPECT_TRUE(HasLineStarting(log, "SysStatus: 66% Step 2"));
  EXPECT_TRUE(HasLineStarting(log, "{ProgMs} true true "));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("--- Quit --- ", 0), 0u) << log.back();
}

}  // namespace
