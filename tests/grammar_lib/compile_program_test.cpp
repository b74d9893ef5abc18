// Whole compiles of a program that starts as moxc starts (the window manager
// behind the status line, the poll and the alerts): the grammar named on the
// command line answers the open dialog, the output goes to "MOXout.txt" in
// the current folder, the verdict and the statistics to the debug log, and
// the exit status says whether the compile succeeded.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/host/temp_folder.h"

namespace {

class CompileProgram : public ::testing::Test {
 protected:
  // Runs the program in the test's folder with the arguments; the exit
  // status, or -1 when it did not end normally (a crash, a hang).
  int Run(const std::string& args) {
    std::string command = "cd " + folder_.path() + " && timeout 120 " + std::string(MOXC_COMPILE_GOAL) + " " + args +
                          " --log-dir " + folder_.path() + " --registry " + (folder_ / "registry.txt") +
                          " </dev/null 2>" + (folder_ / "stderr.txt");
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string DebugLog() const { return ReadText(folder_ / "DebugLog.txt"); }
  std::string Output() const { return ReadText(folder_ / "MOXout.txt"); }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  TempFolder folder_;
};

TEST_F(CompileProgram, AGrammarCompilesAndTheRunEndsWithStatusZero) {
  WriteText(folder_ / "grammar.txt", "mox G:\nend G.\n");
  ASSERT_EQ(Run("grammar.txt"), 0) << ReadText(folder_ / "stderr.txt");
  std::string log = DebugLog();
  EXPECT_NE(log.find("+ MoxBgn false\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("'Compile " + folder_ / "grammar.txt" + "?'"), std::string::npos)
      << "a grammar without the suffix .mox is confirmed first";
  EXPECT_NE(log.find("\r\nSuccess "), std::string::npos);
  EXPECT_NE(log.find("Ki trees, Strs="), std::string::npos);
  EXPECT_EQ(log.find("Failed"), std::string::npos);
  EXPECT_EQ(Output(), "chars 14\n");
}

TEST_F(CompileProgram, EmptyAndTenMegabyteGrammars) {
  struct Case {
    size_t size;
    const char* output;
  } cases[] = {{0, "chars 0\n"}, {size_t{10} << 20, "chars 10485760\n"}};
  for (const Case& c : cases) {
    std::string text(c.size, 'g');
    for (size_t i = 63; i < c.size; i += 64) text[i] = '\n';
    WriteText(folder_ / "g.mox", text);
    ASSERT_EQ(Run("g.mox"), 0) << c.size << ReadText(folder_ / "stderr.txt");
    EXPECT_EQ(Output(), c.output);
    EXPECT_NE(DebugLog().find("\r\nSuccess "), std::string::npos) << c.size;
  }
}

TEST_F(CompileProgram, AnAbortThreeDeepWritesItsReportShowsTheAlertOnceAndFailsTheRun) {
  WriteText(folder_ / "g.mox", "abort now\n");
  ASSERT_EQ(Run("g.mox"), 1) << ReadText(folder_ / "stderr.txt");
  std::string log = DebugLog();
  EXPECT_NE(log.find("* Aborting deep trouble\r\n====>> deep trouble near MOX line 1\r\nStk: 1 2 3\r\nI/O: abort \r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("* MoxEnd 3 = 3"), std::string::npos);
  EXPECT_NE(log.find("\r\nFailed "), std::string::npos);
  EXPECT_EQ(Count(log, "'====>> deep trouble'"), 1u) << "one stop alert";
  EXPECT_EQ(Output(), "// partial output\n====>> deep trouble");
}

TEST_F(CompileProgram, NestingPast9999EndsInTheRunawayAbortNotACrash) {
  WriteText(folder_ / "g.mox", "runaway\n");
  ASSERT_EQ(Run("g.mox"), 1) << ReadText(folder_ / "stderr.txt");
  std::string log = DebugLog();
  EXPECT_NE(log.find("RunawayRecur calling 10000\r\n"), std::string::npos) << log.substr(0, 2000);
  EXPECT_NE(log.find("* Aborting Runaway Recursion"), std::string::npos);
}

// What the goal wrote before it failed is in the output file, and the run
// fails; a failure inside the main routine is reported and quits the program.
TEST_F(CompileProgram, OutputWrittenBeforeAFailureIsKept) {
  struct Case {
    const char* word;
    const char* in_log;
    bool quit_logged;  // ThrowErr closes the log before the quit
  } cases[] = {
      {"bounds", "\r\n > ", true},
      {"throwerr", "!? ---- TrNG ----\r\n", false},
      {"runlog", "#### RunAway Log ####\r\n", true},
  };
  for (const Case& c : cases) {
    WriteText(folder_ / "g.mox", std::string(c.word) + "\n");
    ASSERT_EQ(Run("g.mox"), 1) << c.word << ReadText(folder_ / "stderr.txt");
    EXPECT_EQ(Output(), "abcdefghijklmnopqrstuvwxyz") << c.word;
    std::string log = DebugLog();
    EXPECT_NE(log.find(c.in_log), std::string::npos) << c.word << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    EXPECT_EQ(log.find("\r\n--- Quit --- ") != std::string::npos, c.quit_logged) << c.word;
  }
}

// The status capture's line reaches the status window, which opens and
// echoes its text to standard error as a line of its own.
TEST_F(CompileProgram, AStatusLineOfTheCompileOpensTheStatusWindow) {
  WriteText(folder_ / "g.mox", "status here\n");
  ASSERT_EQ(Run("g.mox"), 0) << ReadText(folder_ / "stderr.txt");
  std::string errors = ReadText(folder_ / "stderr.txt");
  EXPECT_NE(errors.find("\nCounting characters\n"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("moxc: Counting characters"), std::string::npos) << "not the stand-in's line";
  std::string log = DebugLog();
  EXPECT_NE(log.find("SysStatus: Counting characters\r\n"), std::string::npos) << log;
  EXPECT_EQ(Output(), "chars 12\n");
}

// A declined compile question never compiles, whatever refused answer is
// given: no on an OK/Cancel box is its Cancel.
TEST_F(CompileProgram, ADeclinedGrammarFailsTheRun) {
  WriteText(folder_ / "grammar.txt", "mox G:\n");
  // Cancel declines; a value that names no button of the OK/Cancel box
  // stops the run as a fault of the command line.
  struct Case {
    const char* answer;
    int status;
    const char* shown;
  } cases[] = {
      {"Cancel", 1, "buttons ok/cancel default ok = cancel (2)"},
      {"no", 2, "buttons ok/cancel default ok = stop, exit status 2"},
      {"maybe", 2, "buttons ok/cancel default ok = stop, exit status 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(Run(std::string("grammar.txt --answer Compile=") + c.answer), c.status);
    EXPECT_EQ(DebugLog().find("Success"), std::string::npos);
    EXPECT_FALSE(Exists(folder_ / "MOXout.txt"));
    EXPECT_NE(ReadText(folder_ / "stderr.txt").find(c.shown), std::string::npos) << ReadText(folder_ / "stderr.txt");
  }
}

}  // namespace
