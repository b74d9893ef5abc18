/*
 * Opens real files in temporary folders and checks the record that comes back, the error code left
 * by a failed open and what is on disk afterwards. The low three mode bits choose how the file is
 * opened, and higher bits ask for shared records or for records with no handle. Records live in a
 * list that outlasts a single call, so each test gives back the file records it opened. Folder
 * records are the exception and stay.
 */
#include "runtime/files/open_in_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "host/system/files.h"
#include "host/system/last_error.h"
#include "runtime/objects/err_code.h"
#include "runtime/files/file_control.h"
#include "runtime/files/file_read.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/file_write.h"
#include "file_test_support.h"
#include "runtime/processes/process_paths.h"

namespace mox {
namespace {

using testing::LogCapture;
using testing::Open;
using testing::PathOf;
using testing::S;
using testing::Text;

// Each open mode on an existing file holding "old" and on a missing one: the
// file is read to its end, then "+" is written, then the record is given back.
TEST(OpenInDir, EveryOpenModeOfTheTable) {
  // Bit 4 demands that the file exists; without it a missing file is made. The low two bits decide
  // the rest: 0 reads and then appends, 1 leaves the text alone despite the write, and 2 empties
  // the file first. Mode 3 writes over the start, so "old" becomes "+ld", while mode 7 writes at
  // the end and gives "old+".
  struct Case {
    int32_t mode;
    bool exists;
    std::optional<std::string> read;   // what ReadTextFile gave (nullopt: the open failed)
    std::string after;                 // the file afterwards ("-" when missing)
  } cases[] = {
      {0, true, "old", "old+"}, {0, false, "", "+"},
      {1, true, "old", "old"},  {1, false, "", ""},
      {2, true, "", "+"},       {2, false, "", "+"},
      {3, true, "", "+ld"},     {3, false, "", "+"},
      {4, true, "old", "old+"}, {4, false, std::nullopt, "-"},
      {5, true, "old", "old"},  {5, false, std::nullopt, "-"},
      {6, true, "", "+"},       {6, false, std::nullopt, "-"},
      {7, true, "", "old+"},    {7, false, std::nullopt, "-"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    std::string path = folder / ("m" + std::to_string(c.mode) + (c.exists ? "e" : "n"));
    if (c.exists) ::WriteText(path, "old");
    SCOPED_TRACE(path);
    FileRec* rec = Open(path, c.mode);
    // A failed open must leave no empty file behind, so the path is checked as well as the error
    // code.
    if (!c.read) {
      EXPECT_EQ(rec, nullptr);
      EXPECT_EQ(GetErrCode(), host::kErrFileNotFound);
      EXPECT_FALSE(Exists(path));
      continue;
    }
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(PathOf(rec), path);
    // Only the low three bits are compared, so the record may carry other bits in its mode.
    EXPECT_EQ(rec->mode & 7, c.mode);
    EXPECT_EQ(Text(ReadTextFile(rec, 0)), *c.read);
    // The write is tried in the modes 1 and 5 too, where the file must come out unchanged.
    WriteText(rec, S("+"));
    FileClose(rec);
    EXPECT_EQ(Exists(path) ? ReadText(path) : "-", c.after);
  }
}

TEST(OpenInDir, ASecondOpenOfAnOpenFileFailsWith32AndEmptiesNothing) {
  TempFolder folder;
  std::string path = folder / "busy.txt";
  ::WriteText(path, "kept");
  FileRec* first = Open(path, 5);
  ASSERT_NE(first, nullptr);
  // Modes 2 and 6 would empty the file, so the refusal has to come before any truncation. Mode 4
  // shows that a non-emptying open is refused as well.
  for (int32_t mode : {2, 4, 6}) {
    EXPECT_EQ(Open(path, mode), nullptr) << mode;
    EXPECT_EQ(GetErrCode(), host::kErrInUse) << mode;
  }
  EXPECT_EQ(ReadText(path), "kept");
  FileClose(first);
  // The same mode that was refused now succeeds and empties the file, which shows that the close
  // released it.
  FileRec* again = Open(path, 6);
  ASSERT_NE(again, nullptr);
  FileClose(again);
  EXPECT_EQ(ReadText(path), "");
}

TEST(OpenInDir, MissingFilesAndFolders) {
  TempFolder folder;
  EXPECT_EQ(Open(folder / "none.txt", 5), nullptr);
  EXPECT_EQ(GetErrCode(), host::kErrFileNotFound);
  // A missing folder on the way has its own error code, distinct from a missing file in an
  // existing folder.
  EXPECT_EQ(Open(folder / "no/such.txt", 5), nullptr);
  EXPECT_EQ(GetErrCode(), host::kErrPathNotFound);
}

TEST(OpenInDir, ARelativeNameLandsInTheDefaultFolder) {
  FileRec* rec = Open("bare-name.txt", 2);
  ASSERT_NE(rec, nullptr);
  ASSERT_NE(DefaultFolder(), nullptr);
  EXPECT_EQ(DefaultFolder()->mode, kModeFolder);
  std::string folder = Text(CurrentDir());
  EXPECT_EQ(PathOf(DefaultFolder()), folder);
  EXPECT_EQ(PathOf(rec), folder + "/bare-name.txt");
  EXPECT_EQ(Text(rec->name), "bare-name.txt");
  FileClose(rec);
  EXPECT_TRUE(Exists(folder + "/bare-name.txt"));
  // This file lands in the current directory and not in a TempFolder, so the test has to remove
  // it.
  std::remove((folder + "/bare-name.txt").c_str());
}

TEST(OpenInDir, FolderPartsGetOneFolderRecordEach) {
  TempFolder folder;
  FileRec* x = Open(folder / "x.txt", 2);
  FileRec* y = Open(folder / "y.txt", 2);
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  // The trailing slash with no file name asks for the folder itself. Its record keeps the path
  // without the slash and has no handle.
  FileRec* dir = OpenPath(S(folder.path() + "/"), 0);
  ASSERT_NE(dir, nullptr);
  EXPECT_EQ(dir->mode, kModeFolder);
  EXPECT_EQ(PathOf(dir), folder.path());
  EXPECT_EQ(dir->handle, 0);
  // The same folder record serves both names and is found again.
  EXPECT_EQ(FindOpenFileByPath(S(folder.path()), false, 0), dir);
  // Names are Linux names: another case is another folder.
  EXPECT_EQ(FindOpenFileByPath(S(folder.path() + "X"), false, 0), nullptr);
  FileClose(dir);
  EXPECT_EQ(IsOpenFile(dir), 1);  // folder records stay open
  FileClose(x);
  FileClose(y);
}

TEST(OpenInDir, DotPartsAreReadFromTheFolder) {
  TempFolder folder;
  mkdir((folder / "sub").c_str(), 0700);
  FileRec* sub = OpenPath(S(folder / "sub/"), 0);
  ASSERT_NE(sub, nullptr);
  // A leading "./" is dropped and a leading "../" steps up one folder, but a later ".." stays in
  // the stored path. From sub, "../sub/../up2.txt" is recorded as "sub/../up2.txt" under the
  // parent, and the system resolves it when the file is opened.
  struct Case {
    const char* path;
    std::string expect;
  } cases[] = {
      {"./here.txt", folder / "sub/here.txt"},
      {"../up.txt", folder / "up.txt"},
      {"../sub/../up2.txt", folder / "sub/../up2.txt"},
  };
  for (const Case& c : cases) {
    FileRec* rec = OpenInDir(S(c.path), 2, sub);
    ASSERT_NE(rec, nullptr) << c.path;
    EXPECT_EQ(PathOf(rec), c.expect);
    FileClose(rec);
    EXPECT_TRUE(Exists(c.expect)) << c.path;
  }
}

TEST(OpenInDir, SharedOpensHandOutTheSameRecord) {
  TempFolder folder;
  FileRec* first = Open(folder / "shared.res", 0x98 | 4 | 0);
  EXPECT_EQ(first, nullptr);  // open existing: nothing there yet
  FileRec* made = Open(folder / "shared.res", 0x98);
  ASSERT_NE(made, nullptr);
  // Unlike an ordinary second open, which fails as in use, a shared one returns the very same
  // pointer.
  EXPECT_EQ(Open(folder / "shared.res", 0x98), made);
  // A shared record is never given back by FileClose.
  FileClose(made);
  EXPECT_NE(made->handle, 0);
  // FileClose leaves a shared record alone, so the test closes the handle and clears the mode
  // itself.
  CloseFile(made);
  SetFileMode(made, 0);
}

TEST(OpenInDir, AFailedSharedOpenLeavesNoRecordBehind) {
  TempFolder folder;
  std::string path = folder / "gone.res";
  EXPECT_EQ(Open(path, 0x98 | 4), nullptr);
  ::WriteText(path, "x");
  // A handle-less record left from the failed open could be found and handed out here, so the new
  // record must have a real handle.
  FileRec* rec = Open(path, 0x98 | 4);
  ASSERT_NE(rec, nullptr);
  EXPECT_NE(rec->handle, 0);
  CloseFile(rec);
  SetFileMode(rec, 0);
}

TEST(OpenInDir, RecordsWithoutHandleAndReopening) {
  TempFolder folder;
  std::string path = folder / "later.txt";
  // Mode 0x40 only records the name: no handle is opened and no file is made.
  FileRec* named = Open(path, 0x40);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->handle, 0);
  EXPECT_FALSE(Exists(path));
  // Reopening gives a second record for the same path and keeps the named one, which is still
  // needed for the delete below.
  FileRec* writer = ReopenFile(named, 2);
  ASSERT_NE(writer, nullptr);
  EXPECT_NE(writer, named);
  EXPECT_EQ(PathOf(writer), path);
  WriteText(writer, S("data"));
  FileClose(writer);
  EXPECT_EQ(ReadText(path), "data");
  // An ordinary open record is not reopened.
  FileRec* reader = Open(path, 5);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(ReopenFile(reader, 5), nullptr);
  FileClose(reader);
  // Deleting through the handle-less record removes the file and takes the record out of the open
  // list.
  FileDelete(named);
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(IsOpenFile(named), 0);
}

TEST(OpenInDir, FailuresAreLoggedWithTheirLabels) {
  LogCapture log;
  TempFolder folder;
  std::string missing = folder / "missing.txt";
  EXPECT_EQ(Open(missing, 6), nullptr);
  FileRec* plain = Open(folder / "plain.txt", 2);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(ReopenFile(plain, 5), nullptr);
  TempFolder picked;
  FileRec* chosen = Open(picked.path(), 0x50);  // a folder as a file dialog gives it
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(FindOpenFileByPath(S(picked.path()), false, 0), chosen);
  // The path of chosen is a real folder and its record is in the list, yet it is not accepted as a
  // folder to open in. This gives the "dir" label.
  EXPECT_EQ(OpenInDir(S("inner.txt"), 2, chosen), nullptr);
  // This record was never entered in the list, so it fails the earlier validity check, which logs
  // "IsVal" and not "dir".
  FileRec given_back;  // not in the list
  EXPECT_EQ(OpenInDir(S("x.txt"), 2, &given_back), nullptr);
  EXPECT_TRUE(log.Has(">>>>> FileFail CreateFi/2 " + missing)) << log.Raw();
  EXPECT_TRUE(log.Has(">>>>> FileFail ref " + folder / "plain.txt"));
  EXPECT_TRUE(log.Has(">>>>> FileFail dir inner.txt"));
  EXPECT_TRUE(log.Has(">>>>> FileFail IsVal x.txt"));
  EXPECT_TRUE(log.Has("OpenFi 6 '" + missing + "' +*"));
  EXPECT_TRUE(log.Has("  fi +*"));
  FileClose(plain);
}

}  // namespace
}  // namespace mox
