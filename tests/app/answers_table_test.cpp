// Every question moxc asks, answered through its command line with button
// names, answer codes and values that cannot answer: the exit status and
// the files each run leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/run_moxc.h"

namespace {

struct Case {
  const char* what;
  std::string args;     // after the log and registry options; answers single-quoted
  int status;
  bool output;          // MOXout.txt written
  bool program;         // Calc.v2 written
  std::string stopped;  // for a stop: the question's prompt, "" for none
};

// Lines of standard error that end a run on a refused value.
std::vector<std::string> StopLines(const std::string& errors) {
  std::vector<std::string> found;
  size_t at = 0;
  while (at < errors.size()) {
    size_t end = errors.find('\n', at);
    if (end == std::string::npos) end = errors.size();
    std::string line = errors.substr(at, end - at);
    if (line.find("= stop, exit status 2 [") != std::string::npos) found.push_back(line);
    at = end + 1;
  }
  return found;
}

TEST(MoxcAnswers, EveryQuestionWithEachKindOfAnswer) {
  const Case cases[] = {
      // "Compile ...?" (OK/Cancel) for a grammar without the .mox suffix.
      {"compile: ok", "--answer 'Compile=ok' calc.txt", 0, true, true, ""},
      {"compile: the code of OK", "--answer 'Compile=1' calc.txt", 0, true, true, ""},
      {"compile: cancel", "--answer 'Compile=cancel' calc.txt", 1, false, false, ""},
      {"compile: the code of Cancel", "--answer 'Compile=2' calc.txt", 1, false, false, ""},
      {"compile: no names no button", "--answer 'Compile=no' calc.txt", 2, false, false, "Compile "},
      {"compile: yes names no button", "--answer 'Compile=yes' calc.txt", 2, false, false, "Compile "},
      {"compile: the code of Yes", "--answer 'Compile=4' calc.txt", 2, false, false, "Compile "},
      {"compile: no button at all", "--answer 'Compile=maybe' calc.txt", 2, false, false, "Compile "},
      {"compile: from an answer file", "--answers answers.txt calc.txt", 2, false, false, "Compile "},
      // "Cancel compile?" (OK/Cancel, Cancel cancels) while the cancel keys are held.
      {"cancel compile: ok goes on", "--keys apps,esc --answer 'Cancel compile?=ok' calc.mox", 0, true, true, ""},
      {"cancel compile: cancel, confirmed before the compile begins",
       "--keys apps,esc --answer 'Cancel compile?=cancel' calc.mox", 1, true, false, ""},
      {"cancel compile: no names no button", "--keys apps,esc --answer 'Cancel compile?=no' calc.mox", 2, false,
       false, "Cancel compile?"},
      {"cancel compile: yes names no button", "--keys apps,esc --answer 'Cancel compile?=yes' calc.mox", 2, false,
       false, "Cancel compile?"},
      // The stop alert of an abort (OK alone; its text begins with "=", so
      // no script line can name it): its default.
      {"abort: the default", "nogoal.mox", 1, true, false, ""},
      // The open dialog without a grammar on the command line.
      {"input file: a path", "--answer 'Input file..=calc.mox'", 0, true, true, ""},
      {"input file: a name without its extension", "--answer 'Input file..=calc'", 0, true, true, ""},
      {"input file: no such file, cancelled", "--answer 'Input file..=gone.mox'", 2, false, false, ""},
      // The text question while Shift and Control are held.
      {"start-up phase: a number", "--keys shift,ctrl --answer 'Log which startup phase?=3' calc.mox", 0, true,
       true, ""},
      // The split's open dialog under the split keys.
      {"split: no such file, cancelled", "--keys caps,shift,ctrl --answer 'MoxC output to split:=gone.txt'", 1,
       false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    std::string calc = ReadText(std::string(MOXC_EXAMPLES) + "/calc.mox");
    WriteText(folder / "calc.mox", calc);
    WriteText(folder / "calc.txt", calc);
    WriteText(folder / "nogoal.mox", "mox G:\nend G.\n");
    WriteText(folder / "answers.txt", "# a yes the box cannot take\nCompile=yes\n");
    int status = RunMoxc("--log-dir " + folder.path() + " --registry " + (folder / "registry.txt") + " " + c.args,
                         folder / "stderr.txt", folder.path());
    std::string errors = ReadText(folder / "stderr.txt");
    EXPECT_EQ(status, c.status) << errors;
    EXPECT_EQ(Exists(folder / "MOXout.txt"), c.output);
    EXPECT_EQ(Exists(folder / "Calc.v2"), c.program);
    std::vector<std::string> stops = StopLines(errors);
    if (c.stopped.empty()) {
      EXPECT_TRUE(stops.empty()) << errors;
      continue;
    }
    // One line names the question, its buttons, the value and where it came from.
    ASSERT_EQ(stops.size(), 1u) << errors;
    const std::string& line = stops[0];
    EXPECT_NE(line.find("moxc? message \"" + c.stopped), std::string::npos) << line;
    EXPECT_NE(line.find(" buttons ok"), std::string::npos) << line;
    bool from_file = c.args.find("--answers") != std::string::npos;
    EXPECT_NE(line.find(from_file ? "[answers.txt:2 refused: " : "[--answer refused: "), std::string::npos) << line;
    std::string value = c.args.substr(c.args.find('=') + 1, c.args.find('\'', c.args.find('=')) - c.args.find('=') - 1);
    if (from_file) value = "yes";
    EXPECT_NE(line.find("\"" + value + "\""), std::string::npos) << line;
  }
}

}  // namespace
