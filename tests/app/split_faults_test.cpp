// moxc's split as a user meets it, compiled grammars and split-only runs of
// generated programs: names that differ only in case, call-tree lines of
// any length, procedures that would get no place, large programs in the
// verbose split, and a rule too long for a package. The segmented program
// is checked against the program it came from (tests/tools/split_oracle.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/run_moxc.h"
#include "tests/builder/synthetic_program.h"
#include "tests/tools/split_oracle.h"

namespace {

using mox::testing::BuildGeneratedProgram;
using mox::testing::SyntheticProc;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Split {
  int status;
  std::string output;  // <Name>.v2
  std::string errors;  // standard error
  std::string log;
};

// The split-only run (the split keys held) of the program as MOXout.txt.
Split SplitOnly(const TempFolder& folder, const std::string& name, const std::string& program) {
  WriteText(folder / "MOXout.txt", program);
  int status = RunMoxc("--log-dir " + folder.path() +
                           " --keys caps,shift,ctrl --answer \"MoxC output to split:=MOXout.txt\"",
                       folder / "stderr.txt", folder.path());
  return {status, ReadText(folder / (name + ".v2")), ReadText(folder / "stderr.txt"), ReadText(folder / "DebugLog.txt")};
}

// Rules whose names differ only in case, a rule calling 150 others (a
// call-tree line of over 1,300 characters), a rule with a 1,000-character
// name: each compiles and every function lands in the split once.
TEST(MoxcSplit, CompiledGrammarsKeepEveryFunction) {
  std::string wide = "G ->";
  std::string callees;
  for (int i = 0; i < 150; ++i) {
    wide += " Callee" + std::to_string(i);
    callees += "Callee" + std::to_string(i) + " -> 'a' ;\n";
  }
  std::string long_name(1000, 'L');
  const struct {
    const char* what;
    std::string rules;
    size_t functions;
  } cases[] = {
      {"case", "G -> Abc abc aBC ;\nAbc -> 'a' ;\nabc -> 'b' ;\naBC -> 'c' ;\n", 4},
      {"wide", wide + " ;\n" + callees, 151},
      {"long name", "G -> " + long_name + " 'b' ;\n" + long_name + " -> 'a' ;\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteText(folder / "g.mox", "mox G:\nparser\n" + c.rules + "end G.\n");
    Compiled compiled = CompileFileIn(folder, "g.mox");
    ASSERT_EQ(compiled.status, 0) << compiled.log;
    EXPECT_EQ(mox::v2check::MainFunctions(compiled.output).size(), c.functions);
    EXPECT_EQ(Joined(mox::v2check::SplitFaults(compiled.output, ReadText(folder / "G.v2"))), "");
  }
}

// 150 callees of long names over several segments, and a callee whose name
// is over 995 characters: every caller stands after its callees, which its
// segment imports.
TEST(MoxcSplit, LongCallTreeLinesSplitWhole) {
  std::vector<SyntheticProc> procs = {{"Top", 400, {}}};
  for (int i = 0; i < 150; ++i) {
    std::string name = "CalleeWithAFairlyLongName" + std::to_string(i);
    if (i == 75) name += std::string(1000, 'n');
    procs[0].callees.push_back(name);
    procs.push_back({name, 30000, {}});
  }
  TempFolder folder;
  std::string program = BuildGeneratedProgram("Wide", procs);
  Split split = SplitOnly(folder, "Wide", program);
  ASSERT_EQ(split.status, 0) << split.errors;
  EXPECT_TRUE(Has(split.output, "\r\npackage Segm5;")) << "several segments";
  EXPECT_EQ(Joined(mox::v2check::SplitFaults(program, split.output)), "");
}

// A procedure of the main part that would get no position fails the split
// with its name, on standard error too, and the run fails.
TEST(MoxcSplit, AProcedureWithoutAPlaceFailsTheSplitByName) {
  std::vector<SyntheticProc> procs = {{"Lost", 300, {"Kept"}}, {"Kept", 300, {"Deep"}}, {"Deep", 300, {}}};
  std::string base = BuildGeneratedProgram("Lossy", procs);
  auto without = [&](const std::string& part) {
    std::string text = base;
    text.erase(text.find(part), part.size());
    return text;
  };
  auto before = [&](const std::string& part, const std::string& insert) {
    std::string text = base;
    text.insert(text.find(part), insert);
    return text;
  };
  const struct {
    const char* what;
    std::string program;
  } cases[] = {
      {"no call-tree line", without("\n//@ Lost ,Kept")},
      {"its end marker before its start", before("\n\npackage ScannXXX;", "\n// }~ntLost\n")},
      {"its prototype number above the count", before("/**3**/ boolean ntLost(", "\n\n\n\n\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    Split split = SplitOnly(folder, "Lossy", c.program);
    EXPECT_EQ(split.status, 1);
    EXPECT_TRUE(Has(split.errors, "moxc: *** Not placed: Lost\n")) << split.errors;
    EXPECT_TRUE(Has(split.errors, "moxc: *** Split failed ***\n")) << split.errors;
    EXPECT_TRUE(Has(split.log, "\r\n*** Not placed: Lost\r\n")) << split.log;
    EXPECT_FALSE(Has(split.output, "}~ntKept")) << "nothing is written";
  }
}

// The split-only run is verbose: its lines per procedure do not count
// towards the run-away log, so 8,000 procedures split.
TEST(MoxcSplit, AVerboseSplitOfALargeProgramEndsWithoutARunawayLog) {
  std::vector<SyntheticProc> procs;
  for (int i = 0; i < 8000; ++i) {
    SyntheticProc p{"R" + std::to_string(i), 400 + (i % 7) * 50, {}};
    if (i + 1 < 8000) p.callees.push_back("R" + std::to_string(i + 1));
    if (i % 3 == 0 && 2 * i + 2 < 8000) p.callees.push_back("R" + std::to_string(2 * i + 2));
    procs.push_back(p);
  }
  TempFolder folder;
  std::string program = BuildGeneratedProgram("Large", procs);
  Split split = SplitOnly(folder, "Large", program);
  EXPECT_EQ(split.status, 0) << split.errors;
  EXPECT_FALSE(Has(split.log, "#### RunAway Log ####"));
  EXPECT_EQ(Joined(mox::v2check::SplitFaults(program, split.output)), "");
}

// A compile that succeeds and then fails in the split: the run fails and
// standard error says why.
TEST(MoxcSplit, ARuleTooLongForThePackagesFailsTheRunWithItsReason) {
  std::string rule = "G ->";
  for (int i = 0; i < 700; ++i) rule += " 'a'";
  TempFolder folder;
  WriteText(folder / "g.mox", "mox G:\nparser\n" + rule + " ;\nend G.\n");
  Compiled c = CompileFileIn(folder, "g.mox");
  EXPECT_EQ(c.status, 1);
  EXPECT_TRUE(Has(c.log, "\r\nSuccess")) << c.log;
  std::string errors = ReadText(folder / "stderr.txt");
  EXPECT_TRUE(Has(errors, "\nmoxc: *** 1: G is too long: 46688\n")) << errors;
  EXPECT_TRUE(Has(errors, "\nmoxc: *** Split failed ***\n")) << errors;
}

}  // namespace
