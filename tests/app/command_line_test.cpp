// moxc's command line as a compiler user meets it: --help and --version, and
// a closed standard error that must not end a compile.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/app/run_moxc.h"

namespace {

TEST(CommandLine, HelpAndVersionPrintOnStandardOutputAndRunNothing) {
  TempFolder dir;
  struct Case {
    const char* option;
    const char* first_line;
    const char* also;  // further on in the text
  } cases[] = {
      {"--help", "usage: moxc [--display headless] [--keys caps,shift,ctrl,apps,alt,esc]",
       "\n  --answers FILE          answers, one PROMPT=VALUE a line\n"},
      {"--version", "moxc (MOX2V2m14) 2014-03-05", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    std::string command = std::string(MOXC_PROGRAM) + " " + c.option + " --log-dir " + dir.path() + " >" +
                          (dir / "out.txt") + " 2>" + (dir / "err.txt") + " </dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string out = ReadText(dir / "out.txt");
    EXPECT_EQ(out.substr(0, out.find('\n')), c.first_line) << out;
    EXPECT_NE(out.find(c.also), std::string::npos) << out;
    EXPECT_EQ(ReadText(dir / "err.txt"), "");
    EXPECT_EQ(ReadText(dir / "DebugLog.txt"), "") << "nothing started";
  }
}

// `moxc ... 2>&1 | head`: the reader goes away after one byte; the compile
// goes on, writes its files and ends as it would have.
TEST(CommandLine, AClosedStandardErrorEndsNoCompile) {
  TempFolder dir;
  std::string command = "cd " + dir.path() + " && bash -c 'timeout 60 " + std::string(MOXC_PROGRAM) +
                        " --log-dir . " + std::string(MOXC_EXAMPLES) +
                        "/calc.mox 2>&1 >/dev/null </dev/null | head -c 1 >/dev/null; "
                        "exit ${PIPESTATUS[0]}'";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(ReadText(dir / "MOXout.txt").find("package"), std::string::npos);
  EXPECT_NE(ReadText(dir / "Calc.v2"), "");
}

}  // namespace
