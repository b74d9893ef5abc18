/*
 * Follows file records through their life: opened, found by serial or pointer, given back by
 * FileClose and taken again by a later open. A given-back record stays readable, and its negated
 * serial shows that it is no longer open, so the tests copy the serial before closing. The mode
 * word decides whether FileClose gives a record back at all. The closing tests turn to the error
 * code, which goes through a slot set for each thread, and to the process paths.
 */
#include "runtime/files/file_rec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "host/system/paths.h"
#include "runtime/objects/err_code.h"
#include "runtime/files/file_control.h"
#include "runtime/format/form_int.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_file_str.h"
#include "runtime/processes/process_paths.h"
#include "file_test_support.h"

namespace mox {
namespace {

using testing::LogCapture;
using testing::Open;
using testing::PathOf;
using testing::S;
using testing::Text;

TEST(FileRec, GivenBackRecordsAreReusedWithAFreshSerial) {
  TempFolder folder;
  FileRec* rec = Open(folder / "a.txt", 2);
  ASSERT_NE(rec, nullptr);
  int32_t serial = rec->serial;
  EXPECT_GE(serial, 512);
  EXPECT_EQ(FileBySerial(serial), rec);
  EXPECT_EQ(FileSerial(rec), serial);
  EXPECT_EQ(AsOpenFile(rec), rec);
  EXPECT_EQ(Text(FileName(rec)), "a.txt");
  EXPECT_EQ(Text(FilePath(rec)), folder / "a.txt");
  EXPECT_EQ(OpenFileMode(rec), 2);
  EXPECT_EQ(NativeHandleOf(rec), rec->handle);
  FileClose(rec);
  // FileClose negates the serial in the record itself, so a lookup by the old positive number can
  // no longer match it.
  EXPECT_EQ(rec->serial, -serial);
  EXPECT_EQ(IsOpenFile(rec), 0);
  EXPECT_EQ(AsOpenFile(rec), nullptr);
  EXPECT_EQ(FileName(rec).get(), nullptr);
  EXPECT_EQ(OpenFileMode(rec), 0);
  EXPECT_EQ(FileSerial(rec), 0);
  // The record just closed is the one offered for reuse, which is why the next Open must return
  // the same address.
  EXPECT_EQ(FreeFileRec(), rec);
  FileRec* again = Open(folder / "b.txt", 2);
  EXPECT_EQ(again, rec);
  // Same address, larger serial: a holder of the old serial cannot mistake the new file for the
  // old one.
  EXPECT_GT(again->serial, serial);
  FileClose(again);
  // The address of a plain int stands for a pointer that was never a record; AsOpenFile has to
  // answer null for it.
  int local = 0;
  EXPECT_EQ(AsOpenFile(&local), nullptr);
  EXPECT_EQ(FileBySerial(0), nullptr);
}

// Lookups walk the list without the lock while another thread opens and
// gives back records (the ThreadSanitizer build checks the words they read).
TEST(FileRec, LookupsWhileAnotherThreadOpensAndGivesBack) {
  TempFolder folder;
  std::atomic<bool> done{false};
  std::thread walker([&] {
    while (!done.load()) {
      for (FileRec* r = FileListHead(); r != nullptr; r = r->next.load()) {
        (void)FileBySerial(r->serial);
        (void)OpenFileMode(r);
      }
    }
  });
  // The 200 rounds cycle through four names, f0 to f3. Each record is closed before the next open,
  // so the walker keeps meeting records that change between open and given back.
  for (int32_t i = 0; i < 200; ++i) {
    FileRec* rec = Open(folder / ("f" + std::to_string(i % 4)), 2);
    ASSERT_NE(rec, nullptr);
    FileClose(rec);
  }
  // The flag must be set before the join, because the walker leaves its loop only when it reads
  // true.
  done = true;
  walker.join();
}

TEST(FileRec, ModesThatAreNeverGivenBack) {
  TempFolder folder;
  FileRec* hidden = Open(folder / "h.txt", 0x80 | 2);
  ASSERT_NE(hidden, nullptr);
  // With 0x80 in the mode, FileClose leaves the record open and its handle in place.
  FileClose(hidden);
  EXPECT_EQ(IsOpenFile(hidden), 1);
  EXPECT_NE(hidden->handle, 0);
  CloseFile(hidden);
  // Mode 0 ends the open state. SetModeIfOpen acts on open records only, so it cannot bring the
  // mode back afterwards.
  SetModeIfOpen(hidden, 0);
  EXPECT_EQ(IsOpenFile(hidden), 0);
  SetModeIfOpen(hidden, 2);  // not open: nothing
  EXPECT_EQ(hidden->mode, 0);
}

TEST(FileRec, InitAndDropOutsideTheOpenPath) {
  LogCapture log;
  FileRec* rec = InitFileRec(S("/some/where/name.ext"), 0, 0x1040);
  ASSERT_NE(rec, nullptr);
  // The bit 0x1000 does not reach the mode: 0x1040 leaves 0x040.
  EXPECT_EQ(rec->mode, 0x040);
  EXPECT_EQ(Text(rec->name), "name.ext");
  EXPECT_EQ(IsOpenFile(rec), 1);
  // The name is taken anew from the last part of the path, so it has to change with it.
  SetFilePath(rec, S("/else"));
  EXPECT_EQ(Text(rec->name), "else");
  SetFilePath(nullptr, S("released"));
  // Copied first, since the record may not be read once it is dropped.
  int32_t serial = rec->serial;
  DropFileRec(rec);
  EXPECT_EQ(FileBySerial(serial), nullptr);
  EXPECT_TRUE(log.Has("FiDestruct -" + std::to_string(serial)));
  EXPECT_EQ(Text(FileNameOf(S("/a/b/c.txt"))), "c.txt");
  EXPECT_EQ(Text(FileNameOf(S("plain"))), "plain");
}

TEST(FileRec, FileDescr) {
  TempFolder folder;
  FileRec* rec = Open(folder / "d.txt", 2);
  ASSERT_NE(rec, nullptr);
  // The bracket holds the serial in the high half and the mode in the low half. Serial 512 with
  // mode 2 is 0x02000002, shown as 512,2.
  EXPECT_EQ(Text(FileDescr(rec)), " [" + Text(FormInt(ShiftLeft(rec->serial, 16) | 2)) + "] '" + (folder / "d.txt") +
                                      "' @0");
  FileClose(rec);
  EXPECT_EQ(Text(FileDescr(rec)), " [0] '' @-7");
}

TEST(FileRec, LogFileTextNamesAnOpenRecordOnly) {
  TempFolder folder;
  FileRec* rec = Open(folder / "l\tx.txt", 2);
  ASSERT_NE(rec, nullptr);
  // The name's tab is shown as a backquote.
  EXPECT_EQ(Text(LogFileText(rec)), " +*" + Text(FormInt(rec->serial)) + " 2 +0 [l`x.txt]");
  FileClose(rec);
  EXPECT_FALSE(LogFileText(rec));
  EXPECT_FALSE(LogFileText(nullptr));
}

TEST(ErrCode, OnlyAThreadOfAProcessKeepsACode) {
  // On a thread without a process (the test's main thread is bound to one).
  std::thread([] {
    // The result is 1 even though there is no place to keep the code.
    EXPECT_EQ(SetErrCode(-255), 1);
    EXPECT_EQ(GetErrCode(), 0);  // nothing was stored
    int32_t record_word = 7;
    // The slot is a pointer to the caller's own word: the 7 already there is read back, and
    // SetErrCode(3) writes through to it.
    SetErrCodeSlot(&record_word);
    EXPECT_EQ(GetErrCode(), 7);
    EXPECT_EQ(SetErrCode(3), 1);
    EXPECT_EQ(record_word, 3);
    int32_t other = 1;
    std::thread([&] { other = GetErrCode(); }).join();
    EXPECT_EQ(other, 0);  // another thread has no slot of its own
    // The slot is detached while record_word still exists; the later SetErrCode(9) then leaves the
    // word at 3.
    SetErrCodeSlot(nullptr);
    EXPECT_EQ(GetErrCode(), 0);
    SetErrCode(9);
    EXPECT_EQ(record_word, 3);
  }).join();
}

TEST(ProcessPaths, CurrentDirAndModulePath) {
  EXPECT_EQ(Text(CurrentDir()), host::CurrentFolder());
  std::string module = Text(ModulePath());
  EXPECT_EQ(module, host::ProgramPath());
  // Ties the test to a program path containing runtime_tests, so renaming the test program breaks
  // it.
  EXPECT_NE(module.find("runtime_tests"), std::string::npos);
}

}  // namespace
}  // namespace mox
