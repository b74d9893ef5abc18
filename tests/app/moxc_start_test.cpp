// moxc run as a program: headless, without a terminal, it starts, runs its
// main routine and ends by itself, leaving its debug log behind; a grammar
// named on the command line is compiled.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/app/run_moxc.h"

namespace {

TEST(Moxc, StartsAndEndsByItselfAndLeavesItsLog) {
  TempFolder logs;
  ASSERT_EQ(RunMoxc("--log-dir " + logs.path(), logs / "stderr.txt"), 2)
      << "no grammar chosen: nothing compiled\n" << ReadText(logs / "stderr.txt");
  std::vector<std::string> lines = Lines(ReadText(logs / "DebugLog.txt"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(---- MOX2V2m14 -- \d{4} [A-Z][a-z]{2} \d{1,2}, \d{1,2}:\d\d:\d\d ----)")))
      << lines[0];
  std::vector<std::string> started;
  for (const std::string& line : lines) {
    if (line.rfind("*** NEW ", 0) == 0) started.push_back(line.substr(0, line.find(" -- ")));
  }
  EXPECT_EQ(started, (std::vector<std::string>{"*** NEW  System! = Sys!", "*** NEW MOX2V2m14 = MOX2"}));
  EXPECT_EQ(lines.back().rfind("--- Quit --- ", 0), 0u) << lines.back();
}

TEST(Moxc, AGrammarWithoutAGoalRuleAbortsWithItsMessage) {
  Compiled c = CompileInFolder("mox G:\nend G.\n");
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.output.substr(c.output.rfind('\n') + 1), "There is no goal symbol") << "the last line:\n" << c.output;
  EXPECT_NE(c.log.find("====>> There is no goal symbol"), std::string::npos) << c.log;
}

TEST(Moxc, AFileWithoutTheHeaderFailsWithoutAMessage) {
  Compiled c = CompileInFolder("grammar G:\nend G.\n");
  EXPECT_EQ(c.status, 1);
  EXPECT_NE(c.log.find("\r\nFailed "), std::string::npos) << c.log;
  EXPECT_EQ(c.log.find("====>>"), std::string::npos) << c.log;
  EXPECT_EQ(c.output, "");
}

TEST(Moxc, RefusesFaultyOptionsWithTheReasonAndTheUsage) {
  struct Case {
    const char* args;
    const char* reason;
  } cases[] = {
      {"--frobnicate", "unknown option --frobnicate"},
      {"--display x11", "the x11 display is not available yet"},
      {"--display foo", "unknown display: foo"},
      {"--keys foo", "unknown key in --keys: foo"},
  };
  TempFolder logs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(RunMoxc(std::string(c.args) + " --log-dir " + logs.path(), logs / "stderr.txt"), 2);
    std::string errors = ReadText(logs / "stderr.txt");
    EXPECT_NE(errors.find(std::string("moxc: ") + c.reason + "\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("usage: moxc"), std::string::npos);
  }
}

// A log folder that cannot be made is one line on standard error; the run
// goes on and ends as it would with a log.
TEST(Moxc, AnUnusableLogFolderIsToldAndTheRunGoesOn) {
  TempFolder dir;
  WriteText(dir / "file", "");
  ASSERT_EQ(RunMoxc("--log-dir " + (dir / "file/logs"), dir / "stderr.txt"), 2) << "no grammar chosen";
  std::vector<std::string> told;
  std::string errors = ReadText(dir / "stderr.txt");
  for (size_t at = 0; (at = errors.find("moxc: no debug log: ", at)) != std::string::npos; ++at) {
    told.push_back(errors.substr(at, errors.find('\n', at) - at));
  }
  ASSERT_EQ(told.size(), 1u) << errors;
  EXPECT_EQ(told[0], "moxc: no debug log: the folder \"" + (dir / "file/logs") +
                         "\" cannot be made (error 183); going on without one");
}

// Caps Lock, Shift and Control held: no compile; the generated program
// answered for "MoxC output to split:" is split into the file its name line
// names, in the current folder.
TEST(Moxc, TheSplitKeysSplitAProgramWithoutACompile) {
  TempFolder folder;
  std::string program = "/* Calc.v2 */  package \"\";\n" + std::string(60, ' ') +
                        "\"Calc\"\nimport MoxLib;\n import ScannXXX; import Calc;\n.\n"
                        "\n//@ Calc ,Calc\n\npackage ScannXXX; import MoxLib;\n.\n\npackage Calc; import ScannXXX; "
                        "import MoxLib;\n\n/**1**/ boolean ntCalc();\n"
                        "\nboolean Calc_err(int k) {\n BeginErrorLine(); switch (k) {}\n}\nboolean ntCalc() {}~ntCalc\n.\n";
  WriteText(folder / "MOXout.txt", program);
  std::string keys = "--keys caps,shift,ctrl --log-dir " + folder.path();
  EXPECT_EQ(RunMoxc(keys + " --answer 'MoxC output to split:=MOXout.txt'", folder / "stderr.txt", folder.path()), 0)
      << ReadText(folder / "stderr.txt");
  std::string log = ReadText(folder / "DebugLog.txt");
  EXPECT_NE(log.find("--> Splittee 1/1 ''\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("*** File: "), std::string::npos);
  EXPECT_EQ(log.find("Success"), std::string::npos) << "no compile";
  std::string out = ReadText(folder / "Calc.v2");
  EXPECT_NE(out.find(" import ScannXXX; import Segm1;\r\n.\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\r\npackage Segm1; import ScannXXX; import MoxLib;\r\n"), std::string::npos) << out;

  EXPECT_EQ(RunMoxc(keys, folder / "stderr.txt", folder.path()), 1) << "no answer: the split fails";
  EXPECT_NE(ReadText(folder / "DebugLog.txt").find("*** Split failed ***\r\n"), std::string::npos);
}

// A settings store that is a folder stops the start-up; one that cannot be
// written is said once and the run goes on.
TEST(Moxc, TheSettingsStoreIsCheckedAtStartUp) {
  TempFolder folder;
  WriteText(folder / "g.mox", ReadText(std::string(MOXC_EXAMPLES) + "/calc.mox"));
  struct Case {
    std::string store;
    int status;
    std::string said;  // on standard error; "" for nothing about the store
  } cases[] = {
      {folder.path(), 1, "moxc: cannot start: the settings store \"" + folder.path() + "\" is a folder\n"},
      {folder / "g.mox/registry.txt", 0,
       "moxc: the settings store \"" + (folder / "g.mox/registry.txt") + "\" cannot be written: settings are read, "
       "not kept\n"},
      {folder / "registry.txt", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    int status = RunMoxc("--log-dir " + folder.path() + " --registry " + c.store + " g.mox", folder / "stderr.txt",
                         folder.path());
    std::string errors = ReadText(folder / "stderr.txt");
    EXPECT_EQ(status, c.status) << errors;
    size_t said = errors.find("settings store");
    if (c.said.empty()) {
      EXPECT_EQ(said, std::string::npos) << errors;
    } else {
      EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
      EXPECT_EQ(errors.find("settings store", said + 1), std::string::npos) << "said once\n" << errors;
    }
  }
}

}  // namespace
