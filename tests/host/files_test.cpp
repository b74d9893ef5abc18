/*
 * Checks file handles against real files in a temporary folder: how opens succeed or fail, what a
 * handle may do, and what reads, writes, moves and removals leave on disk. After a call fails, a
 * test reads LastError at once, because later calls overwrite it. Results are often checked twice,
 * through the handle while it is open and by path after it is closed. Open handles are counted for
 * the whole process, so tests compare OpenFileCount with a value taken at their start. A pipe and
 * a child process with a file size limit bring about transfers that stop short.
 */
#include "host/system/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "host/system/last_error.h"
#include "temp_folder.h"

namespace {

using host::Disposition;
using host::FileAccess;

// Reads from the current pointer to the end, up to 4096 bytes, and leaves the pointer there. The
// text is then cut to the bytes that arrived, or the zero padding would spoil comparisons.
std::string ReadAll(host::FileHandle h) {
  std::string text(4096, '\0');
  host::Transfer t = host::ReadFully(h, text.data(), static_cast<int32_t>(text.size()));
  EXPECT_TRUE(t.ok);
  text.resize(static_cast<size_t>(t.bytes));
  return text;
}

// One row of the table: a disposition, whether the file exists beforehand, and what must hold
// afterwards.
struct DispositionCase {
  const char* label;
  Disposition disposition;
  bool exists_before;
  int32_t error;          // kErrNone: the open succeeds
  const char* contents;   // the file afterwards; nullptr: there is none
};

class Dispositions : public ::testing::TestWithParam<DispositionCase> {};

TEST_P(Dispositions, OpenFollowsTheDisposition) {
  const DispositionCase& c = GetParam();
  TempFolder dir;
  std::string path = dir / "f.dat";
  if (c.exists_before) WriteText(path, "old");
  host::FileHandle h = host::OpenFile(path, c.disposition, FileAccess::kReadWrite);
  // Checked before any other call can change it. A successful open sets kErrNone, so an error left
  // from earlier does not show through.
  EXPECT_EQ(host::LastError(), c.error);
  EXPECT_EQ(h != 0, c.error == host::kErrNone);
  if (h != 0) {
    EXPECT_EQ(ReadAll(h), c.contents);  // what the handle sees
    EXPECT_TRUE(host::CloseFileHandle(h));
  }
  // A failed open must leave the disk alone: an existing file keeps its text, and a missing one is
  // not created.
  if (c.contents) {
    EXPECT_EQ(ReadText(path), c.contents);
  } else {
    EXPECT_FALSE(Exists(path));
  }
}

// The labels become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    AllDispositions, Dispositions,
    ::testing::Values(
        DispositionCase{"CreateAlwaysMissing", Disposition::kCreateAlways, false, host::kErrNone, ""},
        DispositionCase{"CreateAlwaysExisting", Disposition::kCreateAlways, true, host::kErrNone, ""},
        DispositionCase{"OpenAlwaysMissing", Disposition::kOpenAlways, false, host::kErrNone, ""},
        DispositionCase{"OpenAlwaysExisting", Disposition::kOpenAlways, true, host::kErrNone, "old"},
        DispositionCase{"OpenExistingMissing", Disposition::kOpenExisting, false, host::kErrFileNotFound, nullptr},
        DispositionCase{"OpenExistingExisting", Disposition::kOpenExisting, true, host::kErrNone, "old"},
        DispositionCase{"TruncateMissing", Disposition::kTruncateExisting, false, host::kErrFileNotFound, nullptr},
        DispositionCase{"TruncateExisting", Disposition::kTruncateExisting, true, host::kErrNone, ""},
        DispositionCase{"CreateNewMissing", Disposition::kCreateNew, false, host::kErrNone, ""},
        DispositionCase{"CreateNewExisting", Disposition::kCreateNew, true, host::kErrFileExists, "old"}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST(Files, AccessDecidesWhatAHandleMayDo) {
  TempFolder dir;
  std::string path = dir / "f.dat";
  WriteText(path, "abc");
  char byte = 'x';

  host::FileHandle reader = host::OpenFile(path, Disposition::kOpenExisting, FileAccess::kRead);
  ASSERT_NE(reader, 0);
  // The access asked for at the open decides, not the file's permissions, which would allow this
  // write.
  host::Transfer w = host::WriteFully(reader, &byte, 1);
  EXPECT_FALSE(w.ok);
  EXPECT_EQ(host::LastError(), host::kErrAccessDenied);
  EXPECT_FALSE(host::TruncateAtPointer(reader));
  EXPECT_EQ(host::LastError(), host::kErrAccessDenied);
  EXPECT_TRUE(host::CloseFileHandle(reader));

  host::FileHandle writer = host::OpenFile(path, Disposition::kOpenExisting, FileAccess::kWrite);
  ASSERT_NE(writer, 0);
  host::Transfer r = host::ReadFully(writer, &byte, 1);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(host::LastError(), host::kErrAccessDenied);
  EXPECT_TRUE(host::CloseFileHandle(writer));

  // Emptying a file needs write access; the file stays as it was.
  EXPECT_EQ(host::OpenFile(path, Disposition::kTruncateExisting, FileAccess::kRead), 0);
  EXPECT_EQ(host::LastError(), host::kErrInvalidParameter);
  EXPECT_EQ(ReadText(path), "abc");
}

TEST(Files, AnOpenFileIsNotOpenedAgainUnderAnyName) {
  TempFolder dir;
  std::string path = dir / "f.dat";
  WriteText(path, "keep");
  // Three names for one file. Comparing path texts would miss both links, so the check has to
  // recognise the file itself.
  ASSERT_EQ(symlink(path.c_str(), (dir / "link").c_str()), 0);
  ASSERT_EQ(link(path.c_str(), (dir / "hard").c_str()), 0);
  int32_t open_before = host::OpenFileCount();

  // Even a handle that only reads blocks a second open, whatever access that one asks for.
  host::FileHandle first = host::OpenFile(path, Disposition::kOpenExisting, FileAccess::kRead);
  ASSERT_NE(first, 0);
  for (const std::string& name : {path, dir / "link", dir / "hard"}) {
    SCOPED_TRACE(name);
    // Nothing is emptied by a refused create-always.
    EXPECT_EQ(host::OpenFile(name, Disposition::kCreateAlways, FileAccess::kWrite), 0);
    EXPECT_EQ(host::LastError(), host::kErrInUse);
    EXPECT_EQ(host::OpenFile(name, Disposition::kOpenExisting, FileAccess::kRead), 0);
    EXPECT_EQ(host::LastError(), host::kErrInUse);
  }
  // Removing the file or replacing it with a private one counts as touching an open file too, and
  // both are refused with the same code.
  EXPECT_FALSE(host::RemoveFile(path));
  EXPECT_EQ(host::LastError(), host::kErrInUse);
  EXPECT_EQ(host::CreatePrivateFile(path), 0);
  EXPECT_EQ(host::LastError(), host::kErrInUse);
  EXPECT_EQ(ReadText(path), "keep");
  // The refused opens must not have left handles behind: just the first one is counted.
  EXPECT_EQ(host::OpenFileCount(), open_before + 1);

  EXPECT_TRUE(host::CloseFileHandle(first));
  host::FileHandle again = host::OpenFile(dir / "link", Disposition::kOpenExisting, FileAccess::kRead);
  EXPECT_NE(again, 0);
  EXPECT_TRUE(host::CloseFileHandle(again));
  EXPECT_EQ(host::OpenFileCount(), open_before);
}

TEST(Files, FailedOpensGiveTheLoggedCodes) {
  TempFolder dir;
  WriteText(dir / "plain", "x");
  ASSERT_EQ(mkdir((dir / "sub").c_str(), 0700), 0);
  // The code tells a missing file from a missing folder: "missing" fails in its last part,
  // "nofolder/x" before it. A plain file used as a folder counts as a path not found, and opening
  // a folder itself as access denied.
  struct Case {
    std::string path;
    Disposition disposition;
    int32_t error;
  } cases[] = {
      {dir / "missing", Disposition::kOpenExisting, host::kErrFileNotFound},
      {dir / "nofolder/x", Disposition::kOpenExisting, host::kErrPathNotFound},
      {dir / "nofolder/x", Disposition::kCreateAlways, host::kErrPathNotFound},
      {dir / "plain/x", Disposition::kOpenAlways, host::kErrPathNotFound},
      {"", Disposition::kOpenExisting, host::kErrPathNotFound},
      {dir / "sub", Disposition::kOpenExisting, host::kErrAccessDenied},
      {dir / "sub", Disposition::kOpenAlways, host::kErrAccessDenied},
  };
  int32_t open_before = host::OpenFileCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(host::OpenFile(c.path, c.disposition, FileAccess::kReadWrite), 0);
    EXPECT_EQ(host::LastError(), c.error);
  }
  // Failed opens must not use up handles.
  EXPECT_EQ(host::OpenFileCount(), open_before);
}

TEST(Files, UnknownHandlesAreRefused) {
  TempFolder dir;
  host::FileHandle closed = host::OpenFile(dir / "f", Disposition::kCreateAlways, FileAccess::kWrite);
  ASSERT_TRUE(host::CloseFileHandle(closed));
  char byte = 0;
  // Zero, a negative number, one far out of range, and a handle that was valid until it was
  // closed. Nothing is opened after that close, so its number cannot have been given out again.
  for (host::FileHandle h : {0, -3, 99999, closed}) {
    SCOPED_TRACE(h);
    EXPECT_FALSE(host::ReadFully(h, &byte, 1).ok);
    EXPECT_EQ(host::LastError(), host::kErrInvalidHandle);
    EXPECT_EQ(host::SizeOfFile(h), -1);
    EXPECT_EQ(host::MoveFilePointer(h, 0, host::SeekFrom::kStart), -1);
    EXPECT_FALSE(host::CloseFileHandle(h));
    EXPECT_EQ(host::LastError(), host::kErrInvalidHandle);
  }
}

// A pipe hands its data over in the pieces the writer sends, so a read asks
// for more than one piece holds.
TEST(Files, ReadsGatherShortTransfers) {
  TempFolder dir;
  std::string path = dir / "pipe";
  // Opening a named pipe blocks until the other end is opened as well, so the writer needs its own
  // thread.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const std::string pieces[] = {"first piece;", "second;", "third and last"};
  std::thread writer([&] {
    int fd = open(path.c_str(), O_WRONLY);
    for (const std::string& p : pieces) {
      EXPECT_EQ(write(fd, p.data(), p.size()), static_cast<ssize_t>(p.size()));
      // The pause gives the reader time to drain each piece, so the pieces tend to arrive as
      // separate short reads rather than one.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(fd);
  });
  host::FileHandle r = host::OpenFile(path, Disposition::kOpenExisting, FileAccess::kRead);
  ASSERT_NE(r, 0);
  std::string all = pieces[0] + pieces[1] + pieces[2];
  // The pieces hold 12 + 7 + 14 = 33 bytes and the read asks for 43, so it cannot stop by filling
  // the buffer. It must go on past each short piece until the writer closes its end.
  std::string got(all.size() + 10, '\0');
  host::Transfer t = host::ReadFully(r, got.data(), static_cast<int32_t>(got.size()));
  writer.join();
  EXPECT_TRUE(t.ok);
  EXPECT_EQ(host::LastError(), host::kErrNone);
  got.resize(static_cast<size_t>(t.bytes));
  EXPECT_EQ(got, all);  // short only at the end
  EXPECT_TRUE(host::CloseFileHandle(r));
}

// Past the file size limit a write goes out in part, then fails; the caller
// learns both. Run in a child process, whose limit nothing else shares.
TEST(Files, AWriteStoppedPartWayReportsWhatWentOut) {
  TempFolder dir;
  std::string path = dir / "limited";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal kills the process at the limit. Ignored, it lets the write return an
    // error that can be examined.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    host::FileHandle h = host::OpenFile(path, Disposition::kCreateAlways, FileAccess::kWrite);
    std::string data(4000, 'z');
    host::Transfer t = host::WriteFully(h, data.data(), static_cast<int32_t>(data.size()));
    // Of 4000 bytes, 1000 fit under the limit. The rest fails and is reported as a full disk,
    // although the limit and not the disk stopped it.
    bool right = h != 0 && !t.ok && t.bytes == 1000 && host::LastError() == host::kErrDiskFull;
    // Test failures recorded in the child would not reach the parent, so the exit code carries the
    // result. _exit also skips destructors and exit handlers, which belong to the parent's run and
    // would remove its folder.
    _exit(right ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadText(path), std::string(1000, 'z'));
}

TEST(Files, PointerSizeAndEnd) {
  TempFolder dir;
  host::FileHandle h = host::OpenFile(dir / "f", Disposition::kCreateAlways, FileAccess::kReadWrite,
                                      host::AccessPattern::kRandomAccess);
  ASSERT_NE(h, 0);
  ASSERT_EQ(host::WriteFully(h, "0123456789", 10).bytes, 10);
  EXPECT_EQ(host::SizeOfFile(h), 10);
  // The pointer goes to 4, then 4 + 2 = 6, then 10 - 1 = 9. Going back 20 from there would land at
  // -11, so that move is refused and the pointer stays at 9.
  EXPECT_EQ(host::MoveFilePointer(h, 4, host::SeekFrom::kStart), 4);
  EXPECT_EQ(host::MoveFilePointer(h, 2, host::SeekFrom::kCurrent), 6);
  EXPECT_EQ(host::MoveFilePointer(h, -1, host::SeekFrom::kEnd), 9);
  EXPECT_EQ(host::MoveFilePointer(h, -20, host::SeekFrom::kCurrent), -1);
  EXPECT_EQ(host::LastError(), host::kErrInvalidParameter);
  EXPECT_EQ(host::MoveFilePointer(h, 0, host::SeekFrom::kCurrent), 9);  // not moved
  char c = 0;
  EXPECT_EQ(host::ReadFully(h, &c, 1).bytes, 1);
  EXPECT_EQ(c, '9');
  // The read before moved the pointer to 10, the size of the file. Reading there gives zero bytes
  // and still counts as a success.
  host::Transfer at_end = host::ReadFully(h, &c, 1);  // the end: no error
  EXPECT_TRUE(at_end.ok);
  EXPECT_EQ(at_end.bytes, 0);

  EXPECT_EQ(host::MoveFilePointer(h, 6, host::SeekFrom::kStart), 6);
  EXPECT_TRUE(host::TruncateAtPointer(h));
  EXPECT_EQ(host::SizeOfFile(h), 6);
  // Moving past the end is allowed and does not change the size by itself; the truncation below
  // does that.
  EXPECT_EQ(host::MoveFilePointer(h, 20, host::SeekFrom::kStart), 20);
  EXPECT_TRUE(host::TruncateAtPointer(h));  // longer: the gap reads as zeros
  EXPECT_EQ(host::SizeOfFile(h), 20);
  EXPECT_TRUE(host::FlushFileHandle(h));
  EXPECT_TRUE(host::CloseFileHandle(h));
  // The six digits kept by the first cut, then 20 - 6 = 14 zero bytes. The old "6789" must not
  // come back.
  EXPECT_EQ(ReadText(dir / "f"), std::string("012345") + std::string(14, '\0'));
}

TEST(Files, StatusOfAnOpenFile) {
  TempFolder dir;
  std::string path = dir / "f";
  WriteText(path, "12345");
  // UTIME_OMIT leaves the access time as it is, so the second entry alone takes effect and sets
  // the modification time.
  timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};  // written 2001-09-09
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  host::FileHandle h = host::OpenFile(path, Disposition::kOpenExisting, FileAccess::kRead);
  auto status = host::StatusOfFile(h);
  ASSERT_TRUE(status.has_value());
  EXPECT_FALSE(status->is_folder);
  EXPECT_EQ(status->size, 5);
  EXPECT_EQ(status->times.written, 1000000000);
  // This call cannot set a creation time, so the test asks just that one is given.
  EXPECT_GT(status->times.created, 0);
  EXPECT_TRUE(host::CloseFileHandle(h));
}

TEST(Files, RemoveDeletesNamesNotTargets) {
  TempFolder dir;
  WriteText(dir / "target", "stays");
  ASSERT_EQ(symlink((dir / "target").c_str(), (dir / "link").c_str()), 0);
  ASSERT_EQ(mkdir((dir / "sub").c_str(), 0700), 0);
  // The link itself is removed and not followed; its target must still be there to read.
  EXPECT_TRUE(host::RemoveFile(dir / "link"));
  EXPECT_FALSE(Exists(dir / "link"));
  EXPECT_EQ(ReadText(dir / "target"), "stays");
  EXPECT_TRUE(host::RemoveFile(dir / "target"));
  EXPECT_FALSE(Exists(dir / "target"));

  EXPECT_FALSE(host::RemoveFile(dir / "target"));
  EXPECT_EQ(host::LastError(), host::kErrFileNotFound);
  EXPECT_FALSE(host::RemoveFile(dir / "none/x"));
  EXPECT_EQ(host::LastError(), host::kErrPathNotFound);
  // RemoveFile does not delete folders, not even an empty one.
  EXPECT_FALSE(host::RemoveFile(dir / "sub"));
  EXPECT_EQ(host::LastError(), host::kErrAccessDenied);
}

// The debug log is made anew, private, and never through something planted
// in its place: a symbolic or hard link to another file leaves that file alone.
TEST(Files, APrivateFileIsMadeAnewAndNeverFollowsALink) {
  TempFolder dir;
  std::string victim = dir / "victim";
  struct Case {
    const char* label;
    // symlink and link take the same arguments in the same order, target first, so one pointer
    // type serves both cases.
    int (*plant)(const char* target, const char* name);
  } cases[] = {{"symbolic link", symlink}, {"hard link", link}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Written again for each case, so damage done in one round cannot hide in the next.
    WriteText(victim, "precious");
    std::string log = dir / "DebugLog.txt";
    ASSERT_EQ(c.plant(victim.c_str(), log.c_str()), 0);
    host::FileHandle h = host::CreatePrivateFile(log);
    ASSERT_NE(h, 0);
    ASSERT_EQ(host::WriteFully(h, "line\r\n", 6).bytes, 6);
    EXPECT_TRUE(host::CloseFileHandle(h));
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_EQ(ReadText(log), "line\r\n");
    struct stat st;
    // lstat looks at the name itself. stat would follow a symbolic link and report a regular file
    // even if the link were still there.
    ASSERT_EQ(lstat(log.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A count of 1 shows that the log is a file of its own and no longer shares one with the
    // victim.
    EXPECT_EQ(st.st_nlink, 1u);
    // The next case plants its link under the same name, which fails if the name is still taken.
    ASSERT_EQ(unlink(log.c_str()), 0);
  }
}

TEST(Files, APrivateFileReplacesAnOldOneAndItsPermissions) {
  TempFolder dir;
  std::string log = dir / "DebugLog.txt";
  WriteText(log, "last run");
  // Readable by others, so that a new file taking over the old mode would show up below as 0644
  // instead of 0600.
  ASSERT_EQ(chmod(log.c_str(), 0644), 0);
  host::FileHandle h = host::CreatePrivateFile(log);
  ASSERT_NE(h, 0);
  EXPECT_EQ(host::SizeOfFile(h), 0);
  EXPECT_TRUE(host::CloseFileHandle(h));
  struct stat st;
  ASSERT_EQ(stat(log.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  ASSERT_EQ(mkdir((dir / "sub").c_str(), 0700), 0);
  // A folder in the way is not replaced, and a missing parent folder is not created.
  EXPECT_EQ(host::CreatePrivateFile(dir / "sub"), 0);
  EXPECT_EQ(host::LastError(), host::kErrAccessDenied);
  EXPECT_EQ(host::CreatePrivateFile(dir / "none/DebugLog.txt"), 0);
  EXPECT_EQ(host::LastError(), host::kErrPathNotFound);
}

}  // namespace
