// What the fuzz targets found, kept in tests/data/fuzz and run through moxc:
// a split alone of each split-*.txt either fails with its reason on
// standard error or keeps every function of the text as the splitter reads
// it; each compile-*.mox that compiles splits whole and passes v2check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/run_moxc.h"
#include "tests/tools/split_oracle.h"
#include "tests/tools/v2check.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The repackaged program the run wrote in the folder ("" when none).
std::string SegmentedIn(const TempFolder& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().extension() == ".v2") return ReadText(entry.path().string());
  }
  return "";
}

std::vector<std::filesystem::path> Findings(const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(MOXC_FUZZ_FINDINGS)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

TEST(FuzzFindings, ASplitKeepsEveryFunctionOrSaysWhy) {
  std::vector<std::filesystem::path> files = Findings("split-");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    TempFolder folder;
    std::string text = ReadText(path.string());
    WriteText(folder / "MOXout.txt", text);
    int status = RunMoxc("--log-dir " + folder.path() +
                             " --keys caps,shift,ctrl --answer \"MoxC output to split:=MOXout.txt\""
                             " --answer \"repackaged output:=out.v2\"",
                         folder / "stderr.txt", folder.path());
    if (status == 0) {
      EXPECT_EQ(Joined(mox::v2check::SplitFaults(mox::v2check::AsSplit(text), SegmentedIn(folder))), "");
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_NE(ReadText(folder / "stderr.txt").find("\nmoxc: *** "), std::string::npos);
    }
  }
}

TEST(FuzzFindings, ACompiledGrammarSplitsWholeAndPassesTheChecker) {
  std::vector<std::filesystem::path> files = Findings("compile-");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    TempFolder folder;
    Compiled c = CompileFileIn(folder, path.string());
    if (c.status != 0) continue;
    EXPECT_EQ(Joined(mox::v2check::SplitFaults(c.output, SegmentedIn(folder))), "");
    EXPECT_EQ(mox::v2check::Describe(mox::v2check::Check(c.output)), "");
  }
}

}  // namespace
