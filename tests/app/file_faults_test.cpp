// Whole compiles of an example grammar with each write, read and close of
// the program's files made to fail in turn (the host's injected faults):
// every run that met a fault says which file and why and exits 1 (0 when
// only the debug log failed, which the run goes on without), and no final
// name ever holds a partial file: each output is the earlier one or the
// whole new one, and nothing is left beside them.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "run_moxc.h"
#include "tests/host/temp_folder.h"

namespace {

const std::string kGrammar = std::string(MOXC_EXAMPLES) + "/calc.mox";
constexpr char kEarlierOutput[] = "an earlier MOXout.txt\n";
constexpr char kEarlierProgram[] = "an earlier Calc.v2\n";

// What one run left in its folder.
struct Outcome {
  int status = 0;
  std::vector<std::string> messages;  // the "moxc: " lines of standard error
  std::string output;                 // MOXout.txt
  std::string program;                // Calc.v2
  std::vector<std::string> beside;    // names with ".part-" in them
  bool sanitizer_report = false;      // a sanitizer build found a fault
};

std::vector<std::string> NamesWith(const std::string& folder, const std::string& part) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      if (std::string(e->d_name).find(part) != std::string::npos) names.push_back(e->d_name);
    }
    closedir(d);
  }
  return names;
}

std::vector<std::string> MoxcLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.starts_with("moxc: ")) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// Runs moxc in the folder with the fault ("" none) on the earlier outputs;
// `args` come before the log and settings options.
Outcome RunWithFault(const TempFolder& folder, const std::string& fault, const std::string& args) {
  WriteText(folder / "MOXout.txt", kEarlierOutput);
  WriteText(folder / "Calc.v2", kEarlierProgram);
  std::string options = args + " --log-dir " + folder.path() + " --registry " + (folder / "reg.txt");
  Outcome o;
  o.status = RunMoxc(options, folder / "stderr.txt", folder.path(), fault.empty() ? "" : "MOXC_FILE_FAULT=" + fault);
  std::string errors = ReadText(folder / "stderr.txt");
  o.messages = MoxcLines(errors);
  o.sanitizer_report = errors.find("Sanitizer") != std::string::npos || errors.find("runtime error:") != std::string::npos;
  o.output = ReadText(folder / "MOXout.txt");
  o.program = ReadText(folder / "Calc.v2");
  o.beside = NamesWith(folder.path(), ".part-");
  return o;
}

// The outputs of a compile that met no fault.
struct Good {
  std::string output;
  std::string program;
};

const Good& GoodOutputs() {
  static const Good good = [] {
    TempFolder folder;
    Outcome o = RunWithFault(folder, "", kGrammar);
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(o.messages.empty());
    return Good{o.output, o.program};
  }();
  return good;
}

// Which file a run's failure named, by kind.
enum class Failed { kNothing, kDebugLog, kOutput, kProgram, kSettings, kGrammarFile, kSplitInput, kOther };

// Checks one run that met the fault (or none); what failed.
Failed CheckRun(const TempFolder& folder, const std::string& fault, const Outcome& o, int error) {
  SCOPED_TRACE(fault);
  const Good& good = GoodOutputs();
  EXPECT_FALSE(o.sanitizer_report);
  EXPECT_TRUE(o.beside.empty()) << "left beside: " << o.beside.front();
  EXPECT_TRUE(o.output == kEarlierOutput || o.output == good.output) << "a partial MOXout.txt";
  EXPECT_TRUE(o.program == kEarlierProgram || o.program == good.program) << "a partial Calc.v2";
  std::string reason = strerrordesc_np(error);
  const std::map<std::string, Failed> names = {
      {"MOXout.txt", Failed::kOutput},          {"Calc.v2", Failed::kProgram},
      {folder / "reg.txt", Failed::kSettings},  {kGrammar, Failed::kGrammarFile},
      {folder / "MOXout.txt", Failed::kSplitInput},
  };
  Failed failed = Failed::kNothing;
  for (const std::string& line : o.messages) {
    if (line == "moxc: no debug log: \"" + (folder / "DebugLog.txt") + "\": " + reason + "; going on without one") {
      if (failed == Failed::kNothing) failed = Failed::kDebugLog;
      continue;
    }
    if (line.rfind("moxc: *** ", 0) == 0) continue;  // the split's own verdict after the failure
    Failed named = Failed::kOther;
    for (const auto& [name, kind] : names) {
      if (line == "moxc: " + name + ": " + reason) named = kind;
    }
    EXPECT_NE(named, Failed::kOther) << line;
    if (failed == Failed::kNothing || failed == Failed::kDebugLog) failed = named;
  }
  switch (failed) {
    case Failed::kNothing:
    case Failed::kDebugLog:
      EXPECT_EQ(o.status, 0) << "only the debug log may fail without failing the run";
      EXPECT_EQ(o.output, good.output);
      EXPECT_EQ(o.program, good.program);
      break;
    case Failed::kOutput:
    case Failed::kGrammarFile:
      EXPECT_EQ(o.status, 1);
      EXPECT_EQ(o.output, kEarlierOutput) << "the earlier output stays";
      EXPECT_EQ(o.program, kEarlierProgram) << "nothing split";
      break;
    case Failed::kProgram:
    case Failed::kSplitInput:
      EXPECT_EQ(o.status, 1);
      EXPECT_EQ(o.program, kEarlierProgram) << "the earlier program stays";
      break;
    case Failed::kSettings:
    case Failed::kOther:
      EXPECT_EQ(o.status, 1);
      break;
  }
  return failed;
}

// Runs the fault kind at n = 1, 2, ... until a run meets no fault (a few
// runs at a time, each in a folder of its own); what each run found failed.
std::map<Failed, int> EveryCallFails(const std::string& kind, int error, const std::string& args) {
  constexpr int kAtOnce = 6;
  constexpr int kMostCalls = 3000;
  std::vector<TempFolder> folders(kAtOnce);
  std::map<Failed, int> seen;
  for (int first = 1; first < kMostCalls; first += kAtOnce) {
    std::vector<Outcome> outcomes(kAtOnce);
    std::vector<std::string> faults(kAtOnce);
    std::vector<std::thread> runs;
    for (int i = 0; i < kAtOnce; ++i) {
      faults[i] = kind + ":" + std::to_string(first + i) + ":" + std::to_string(error);
      runs.emplace_back([&, i] { outcomes[i] = RunWithFault(folders[i], faults[i], args); });
    }
    for (std::thread& t : runs) t.join();
    for (int i = 0; i < kAtOnce; ++i) {
      Failed failed = CheckRun(folders[i], faults[i], outcomes[i], error);
      ++seen[failed];
      if (failed == Failed::kNothing) return seen;
    }
  }
  ADD_FAILURE() << "every run of " << kMostCalls << " met the fault";
  return seen;
}

TEST(FileFaults, EveryWriteOfACompileFailingIsReported) {
  std::map<Failed, int> seen = EveryCallFails("write", ENOSPC, kGrammar);
  EXPECT_GT(seen[Failed::kOutput], 0);
  EXPECT_GT(seen[Failed::kProgram], 0);
  EXPECT_GT(seen[Failed::kSettings], 0);
  EXPECT_GT(seen[Failed::kDebugLog], 0);
}

TEST(FileFaults, EveryCloseOfAWrittenFileFailingIsReported) {
  std::map<Failed, int> seen = EveryCallFails("close", EIO, kGrammar);
  EXPECT_GT(seen[Failed::kOutput], 0);
  EXPECT_GT(seen[Failed::kProgram], 0);
  EXPECT_GT(seen[Failed::kSettings], 0);
}

TEST(FileFaults, EveryReadFailingEndsTheCompileBeforeHalfAGrammar) {
  std::map<Failed, int> seen = EveryCallFails("read", EIO, kGrammar);
  EXPECT_GT(seen[Failed::kGrammarFile], 0);
  EXPECT_GT(seen[Failed::kSplitInput], 0);
}

// Caps Lock, Shift and Control held: the split alone reads the program it
// is answered; a failing read of it leaves the earlier program.
TEST(FileFaults, AFailingReadOfTheProgramToSplitIsReported) {
  TempFolder folder;
  std::string options = "--keys caps,shift,ctrl --answer 'MoxC output to split:=MOXout.txt'";
  Outcome o = RunWithFault(folder, "read:1:5", options);
  EXPECT_EQ(o.status, 1);
  // The read's reason, then the split's verdict.
  EXPECT_EQ(o.messages, (std::vector<std::string>{"moxc: " + (folder / "MOXout.txt") + ": Input/output error",
                                                  "moxc: *** Split failed ***"}));
  EXPECT_EQ(o.program, kEarlierProgram);
  EXPECT_TRUE(o.beside.empty());
}

// A disk that fills after so many bytes: every limit below what a compile
// writes fails the run with the file that met it, and leaves no partial file.
TEST(FileFaults, ADiskThatFillsNeverLeavesAPartialOutput) {
  for (int limit : {0, 1, 2000, 8000, 16000, 30000, 45000}) {
    TempFolder folder;
    std::string fault = "bytes:" + std::to_string(limit) + ":" + std::to_string(ENOSPC);
    Outcome o = RunWithFault(folder, fault, kGrammar);
    Failed failed = CheckRun(folder, fault, o, ENOSPC);
    EXPECT_NE(failed, Failed::kNothing) << fault;
    EXPECT_NE(failed, Failed::kDebugLog) << fault << ": the outputs come after the log";
  }
}

// An output name that cannot be written (a folder holds it) is said on
// standard error before anything is compiled, and the run fails.
TEST(FileFaults, AnOutputThatCannotBeMadeIsReported) {
  TempFolder folder;
  ASSERT_EQ(mkdir((folder / "MOXout.txt").c_str(), 0700), 0);
  int status = RunMoxc("--log-dir " + folder.path() + " " + kGrammar, folder / "stderr.txt", folder.path());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(MoxcLines(ReadText(folder / "stderr.txt")), std::vector<std::string>{"moxc: MOXout.txt: Is a directory"});
  EXPECT_TRUE(NamesWith(folder.path(), ".part-").empty());
  EXPECT_FALSE(Exists(folder / "Calc.v2"));
}

}  // namespace
