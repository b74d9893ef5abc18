// Injected file faults, the remembered first failed write, the error texts,
// and replacing a file by one written beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "host/system/files.h"
#include "host/system/last_error.h"
#include "host/system/registry_store.h"
#include "temp_folder.h"

namespace {

using host::FaultKind;
using host::FileFault;

// Every test starts and ends without a fault.
class FileFaults : public ::testing::Test {
 protected:
  // The fault is shared by the whole process, not held per handle, so one left set would break
  // file calls in whichever test runs next.
  void SetUp() override { host::SetFileFault({}); }
  void TearDown() override {
    host::SetFileFault({});
    host::SetRegistryFile("");
  }
  // Opened for reading and writing, so both the writes and the close of this handle count towards
  // a fault. The caller closes it.
  host::FileHandle Create(const std::string& name) {
    return host::OpenFile(folder_ / name, host::Disposition::kCreateAlways, host::FileAccess::kReadWrite);
  }
  TempFolder folder_;
};

TEST_F(FileFaults, TheNthWriteFailsAloneAndTheHandleRemembersIt) {
  host::FileHandle h = Create("a.txt");
  ASSERT_NE(h, 0);
  // Counting starts when the fault is set: "one " is write 1, "two " is write 2 and fails, "three"
  // is write 3.
  host::SetFileFault({FaultKind::kNthWrite, 2, EIO});
  EXPECT_TRUE(host::WriteFully(h, "one ", 4).ok);
  EXPECT_FALSE(host::WriteFailedOn(h));
  host::Transfer t = host::WriteFully(h, "two ", 4);
  EXPECT_FALSE(t.ok);
  EXPECT_EQ(t.bytes, 0);
  EXPECT_EQ(host::LastErrorText(), "Input/output error");
  EXPECT_TRUE(host::WriteFully(h, "three", 5).ok) << "only the second write fails";
  EXPECT_TRUE(host::WriteFailedOn(h)) << "the failure is remembered after later good writes";
  // Asking WriteFailedOn also brings back the error of the failed write, even though the good
  // write of "three" came in between.
  EXPECT_EQ(host::LastError(), host::kErrGeneralFailure);
  EXPECT_EQ(host::LastErrorText(), "Input/output error");
  EXPECT_TRUE(host::CloseFileHandle(h));
  EXPECT_EQ(ReadText(folder_ / "a.txt"), "one three");
}

TEST_F(FileFaults, AByteLimitLetsTheLastWriteGoOutInPart) {
  host::FileHandle h = Create("b.txt");
  // The limit is a budget of 6 bytes over all writes: "abcd" uses 4, so 2 of the 4 bytes of "efgh"
  // still go out. The transfer reports failure and the partial count together, and callers need
  // both.
  host::SetFileFault({FaultKind::kBytesWritten, 6, ENOSPC});
  EXPECT_TRUE(host::WriteFully(h, "abcd", 4).ok);
  host::Transfer t = host::WriteFully(h, "efgh", 4);
  EXPECT_FALSE(t.ok);
  EXPECT_EQ(t.bytes, 2);
  EXPECT_EQ(host::LastError(), host::kErrDiskFull);
  EXPECT_EQ(host::LastErrorText(), "No space left on device");
  EXPECT_FALSE(host::WriteFully(h, "i", 1).ok) << "the disk stays full";
  host::CloseFileHandle(h);
  EXPECT_EQ(ReadText(folder_ / "b.txt"), "abcdef");
}

TEST_F(FileFaults, ReadsAndClosesFailByNumber) {
  WriteText(folder_ / "c.txt", "text");
  host::FileHandle h = host::OpenFile(folder_ / "c.txt", host::Disposition::kOpenExisting, host::FileAccess::kRead);
  host::SetFileFault({FaultKind::kNthRead, 1, EIO});
  char buffer[8];
  EXPECT_FALSE(host::ReadFully(h, buffer, 8).ok);
  // The failed read left the pointer at the start, so this one gets all 4 bytes. Asking for 8 is
  // no error, since a read may come up short at the end of the file.
  EXPECT_EQ(host::ReadFully(h, buffer, 8).bytes, 4);
  host::SetFileFault({FaultKind::kNthClose, 1, EDQUOT});
  EXPECT_TRUE(host::CloseFileHandle(h)) << "closes of files opened for reading never count";
  host::FileHandle w = Create("d.txt");
  // Closing the reader did not use up the count, so this is close number 1 and it fails.
  EXPECT_FALSE(host::CloseFileHandle(w));
  EXPECT_EQ(host::LastErrorText(), "Disk quota exceeded");
  EXPECT_EQ(host::OpenFileCount(), 0) << "the handle is gone all the same";
}

TEST_F(FileFaults, TheSettingsStoreMeetsTheFaultsAndKeepsItsOldText) {
  host::SetRegistryFile(folder_ / "reg.txt");
  // Saved without a fault, so there is an old value to lose.
  ASSERT_TRUE(host::WriteRegistryValue("K", "N", "old"));
  // Three places where a save can break: at its first write, after 3 bytes have gone out, and at
  // the close, when all the text has been written.
  for (FileFault fault : {FileFault{FaultKind::kNthWrite, 1, ENOSPC}, FileFault{FaultKind::kBytesWritten, 3, ENOSPC},
                          FileFault{FaultKind::kNthClose, 1, EIO}}) {
    host::SetFileFault(fault);
    EXPECT_FALSE(host::WriteRegistryValue("K", "N", "new"));
    EXPECT_NE(host::LastErrorText(), "");
    host::SetFileFault({});
    // A store that emptied its file before writing would lose "old" here. The new text may take
    // its place only once it has been written and closed without error.
    EXPECT_EQ(host::ReadRegistryValue("K", "N"), "old");
  }
}

TEST_F(FileFaults, SettingsParseFromText) {
  struct Case {
    const char* text;
    bool valid;
    FaultKind kind;
    int64_t n;
    int error;
  };
  // The form is kind, count and errno value, separated by colons. A missing part, an unknown kind,
  // a count that is not a number or is negative, and an error of 0 each make the whole text
  // invalid.
  const Case cases[] = {
      {"write:3:28", true, FaultKind::kNthWrite, 3, 28},  {"bytes:1000:122", true, FaultKind::kBytesWritten, 1000, 122},
      {"read:1:5", true, FaultKind::kNthRead, 1, 5},      {"close:2:5", true, FaultKind::kNthClose, 2, 5},
      {"write:3", false, {}, 0, 0},                       {"write:x:28", false, {}, 0, 0},
      {"seek:1:5", false, {}, 0, 0},                      {"write:1:0", false, {}, 0, 0},
      {"write:-1:5", false, {}, 0, 0},                    {"", false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    std::optional<FileFault> parsed = host::ParseFileFault(c.text);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    // An invalid text yields an empty optional, which must not be dereferenced below.
    if (!c.valid) continue;
    EXPECT_EQ(parsed->kind, c.kind) << c.text;
    EXPECT_EQ(parsed->n, c.n) << c.text;
    EXPECT_EQ(parsed->error, c.error) << c.text;
  }
}

TEST_F(FileFaults, AFileBesideReplacesTheFinalOneInOneStep) {
  std::string final_path = folder_ / "out.v2";
  WriteText(final_path, "earlier");
  std::string beside = host::PathBeside(final_path);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // Sharing the final path's folder keeps both names on one file system, which a rename needs.
  EXPECT_EQ(beside.rfind(final_path + ".part-", 0), 0u);
  WriteText(beside, "new");
  ASSERT_TRUE(host::MoveIntoPlace(beside, final_path));
  EXPECT_EQ(ReadText(final_path), "new");
  // The file was moved, not copied, so its temporary name is gone.
  EXPECT_FALSE(Exists(beside));
}

TEST_F(FileFaults, AFolderOrAFileWeMayNotWriteIsNotReplaced) {
  std::string folder = folder_ / "sub";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  EXPECT_FALSE(host::MayReplace(folder));
  EXPECT_EQ(host::LastError(), host::kErrAccessDenied);
  // A path with nothing there may be written: there is no file to protect.
  EXPECT_TRUE(host::MayReplace(folder_ / "missing"));
  std::string locked = folder_ / "locked.txt";
  WriteText(locked, "keep");
  ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
  if (geteuid() != 0) {  // root may write anything
    EXPECT_FALSE(host::MayReplace(locked));
    WriteText(folder_ / "x", "new");
    // A rename needs write permission on the folder, not on the file it replaces, so the system
    // alone would let this through. MoveIntoPlace has to refuse it itself.
    EXPECT_FALSE(host::MoveIntoPlace(folder_ / "x", locked));
    EXPECT_EQ(ReadText(locked), "keep");
  }
}

}  // namespace
