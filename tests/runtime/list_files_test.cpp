/*
 * Exercises the file list, a text that maps short names to paths, through reading, writing and
 * snapshots by name. A lookup yields a record that carries the path and mode but no open handle,
 * and may also rewrite the list's mode text. Unknown names yield null or write nothing, and leave
 * a log line. A separate test at the end covers the tracking control word.
 */
#include "runtime/files/list_files.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/trace/monitor_switches.h"
#include "runtime/objects/object_tracking.h"
#include "file_test_support.h"

namespace mox {
namespace {

using testing::LogCapture;
using testing::PathOf;
using testing::S;
using testing::Text;

class ListFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each entry is name, slash, path, with a newline before and after it.
    SetFileList(S("\nnotes/" + folder_ / "notes.txt" + "\nblock/" + folder_ / "block.bin" + "\n"));
  }
  void TearDown() override {
    SetFileList(nullptr);
    SetFileListMode(nullptr);
  }
  TempFolder folder_;
};

TEST_F(ListFiles, WriteReadAndSnapshots) {
  LogCapture log;
  // Line ends become CR LF in the file and turn back into a single newline when read.
  WriteListFile(S("notes"), S("a\nb"));
  EXPECT_EQ(ReadText(folder_ / "notes.txt"), "a\r\nb");
  EXPECT_EQ(Text(ReadListFile(S("notes"))), "a\nb");
  // A nonzero number is added to the path as +2, so the main file stays untouched; number 0
  // replaces the main file itself.
  WriteSnapFile(2, S("notes"), S("snap"));
  EXPECT_EQ(ReadText(folder_ / "notes.txt+2"), "snap");
  WriteSnapFile(0, S("notes"), S("whole"));
  EXPECT_EQ(ReadText(folder_ / "notes.txt"), "whole");
  EXPECT_TRUE(log.Has("% OpenFi true ' ' '" + folder_ / "notes.txt" + "' -- ")) << log.Raw();
}

TEST_F(ListFiles, TheRecordKeepsOnlyItsPath) {
  FileRec* rec = GetFileListRef(S("block"), true);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(PathOf(rec), folder_ / "block.bin");
  EXPECT_EQ(rec->mode, 8 | kModeNoHandle);  // a data file: 8
  EXPECT_EQ(rec->handle, 0);
  EXPECT_TRUE(Exists(folder_ / "block.bin"));
  FileClose(rec);
  // Asked for with false, the same entry also carries 4 in its mode.
  EXPECT_EQ(GetFileListRef(S("block"), false)->mode, 4 | 8 | kModeNoHandle);
}

TEST_F(ListFiles, TheModeTextFollowsItsFirstCharacter) {
  struct Case {
    const char* mode;
    std::string after;
  } cases[] = {
      {"/old", "notes/"},
      {"x", "notes/" + folder_ / "notes.txt"},
      {"+", "notes/" + folder_ / "notes.txt"},
      {"-keep", "-keep"},
  };
  for (const auto& c : cases) {
    SetFileListMode(S(c.mode));
    // The lookup itself updates the mode text, so it must run before FileListMode is compared. A
    // leading slash stores the bare name, x or + stores name and path, and a minus keeps the text
    // as it is.
    FileClose(GetFileListRef(S("notes"), false));
    EXPECT_EQ(Text(FileListMode()), c.after) << c.mode;
  }
  std::string seen = "+ notes/" + folder_ / "notes.txt";
  SetFileListMode(S(seen));
  FileClose(GetFileListRef(S("notes"), false));
  EXPECT_EQ(Text(FileListMode()), seen);  // '+' with the entry in it reads as '-'
}

TEST_F(ListFiles, UnknownNamesAreLogged) {
  LogCapture log;
  EXPECT_EQ(ReadListFile(S("nope")).get(), nullptr);
  WriteListFile(S("nope"), S("x"));
  WriteSnapFile(1, S("nope"), S("x"));
  EXPECT_TRUE(log.Has("% NullFi (RdLst) nope"));
  EXPECT_TRUE(log.Has("% NullFi (WrtLst) nope"));
  EXPECT_TRUE(log.Has("% NullFi (WrSnip) nope"));
}

TEST(MonitorSwitches, BigArraysAndBack) {
  int32_t before = TrackingControlWord();
  int32_t word = MonitorBigArrays();
  EXPECT_LT(word, 0);
  EXPECT_EQ(word & 0x1000, 0);
  // Two calls are needed: the first leaves the low nine bits of the word, the second sets it to
  // -1.
  MonitorStrings(0);  // ends the big-array part only
  EXPECT_EQ(TrackingControlWord(), word & 0x1FF);
  MonitorStrings(0);  // now off
  EXPECT_EQ(TrackingControlWord(), -1);
  // The control word outlives the test, so the value found at the start is put back.
  SetTrackingControlWord(before);
}

}  // namespace
}  // namespace mox
