// The calculator of examples/ compiled and split by moxc in an empty folder:
// the generated program and its repackaged form, the debug log's steps, and
// the ".v2" file kept as a golden text (the compile date masked). Run with
// MOXC_UPDATE_GOLDEN=1 to write it anew after a deliberate change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "tests/app/run_moxc.h"

namespace {

// The header line with its compile date masked as YYYYMMDD.
std::string MaskedDate(const std::string& program) {
  return std::regex_replace(program, std::regex("comp'd by MOX2V2m14 on [0-9]{8}"),
                            "comp'd by MOX2V2m14 on YYYYMMDD");
}

TEST(CalcProgram, TheCalculatorCompilesAndSplitsToItsGoldenProgram) {
  TempFolder folder;
  int status = RunMoxc("--display headless --log-dir " + folder.path() + " " + std::string(MOXC_EXAMPLES) +
                           "/calc.mox",
                       folder / "stderr.txt", folder.path());
  EXPECT_EQ(status, 0) << ReadText(folder / "stderr.txt");
  ASSERT_TRUE(Exists(folder / "MOXout.txt"));
  ASSERT_TRUE(Exists(folder / "Calc.v2"));
  std::string log = ReadText(folder / "DebugLog.txt");
  for (const char* step : {"Compiling", "Success", "--> Splittee ", "*** File: "}) {
    EXPECT_NE(log.find(step), std::string::npos) << step << "\n" << log;
  }
  std::string program = MaskedDate(ReadText(folder / "Calc.v2"));
  std::string golden = std::string(MOXC_TEST_DATA) + "/calc.v2";
  if (std::getenv("MOXC_UPDATE_GOLDEN") != nullptr) {
    WriteText(golden, program);
    return;
  }
  ASSERT_TRUE(Exists(golden)) << golden;
  EXPECT_EQ(program, ReadText(golden)) << "the program differs from " << golden;
}

}  // namespace
