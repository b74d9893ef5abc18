// The merged C++ file appended to another file in blocks, and its echo.
#include "builder/cpp_output/copy_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "cpp_output_fixture.h"
#include "runtime/files/file_control.h"
#include "runtime/files/file_write.h"
#include "runtime/files/open_in_dir.h"
#include "runtime/format/form_int.h"
#include "tests/host/temp_folder.h"

namespace mox::testing {
namespace {

using CopyFiBytesTest = CppOutputTest;

TEST_F(CopyFiBytesTest, AppendsTheMergedFileFromItsPositionBlockByBlock) {
  TempFolder folder;
  std::string merged;
  // Grows the text past 40,000 bytes and then cuts it to exactly that, so the sizes in the log can
  // be worked out in advance.
  for (int i = 0; merged.size() < 40000; ++i) merged += "line " + std::to_string(i) + ";\r\n";
  merged.resize(40000);
  ::WriteText(folder / "App.cp", merged);
  MergedCpp = OpenPath(S(folder / "App.cp"), 5);
  ASSERT_NE(MergedCpp, nullptr);
  // Skips the first "line", so the copy must start at the file's current position and take 39,996
  // bytes.
  SeekFile(MergedCpp, 4);
  FileRec* destination = OpenPath(S(folder / "App.cpp"), 2);
  ASSERT_NE(destination, nullptr);
  // Bytes already in the destination show that the copy is appended behind them.
  WriteRaw(destination, "head", 4);
  CopyFiBytes(destination, 1);
  CloseFile(destination);
  CloseFile(MergedCpp);
  MergedCpp = nullptr;
  EXPECT_EQ(ReadText(folder / "App.cpp"), "head" + merged.substr(4));
  std::string log = Log();
  EXPECT_NE(log.find(" ... " + T(FormInt(16384)) + "  0;\r\nline 1;"), std::string::npos) << log;
  // Blocks of 16,384 bytes cover 39,996 in three steps, two full ones and a last one of 7,228,
  // which agrees with the *3.
  EXPECT_NE(log.find("(copied " + T(FormInt(39996)) + ") *3 1 "), std::string::npos) << log;
}

TEST_F(CopyFiBytesTest, WithoutEitherFileNothingHappens) {
  MergedCpp = nullptr;
  CopyFiBytes(nullptr, 1);
  EXPECT_EQ(Log().find("(copied "), std::string::npos);
}

}  // namespace
}  // namespace mox::testing
