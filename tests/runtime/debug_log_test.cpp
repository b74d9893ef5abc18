/*
 * Checks the debug log: the bytes a line becomes, how its file is made, what happens while it is
 * closed, and whether lines of concurrent writers stay whole. Most tests hold a LogCapture and
 * compare what it caught. The two that choose their own log folder set it through the host layer
 * and reset it before they end, since it would otherwise carry over into later tests.
 */
#include "runtime/files/debug_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/system/paths.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/processes/named_locks.h"
#include "runtime/hooks/window_hooks.h"
#include "file_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::LogCapture;
using testing::S;

TEST(DebugLog, LinesEndWithCrLfInAPrivateFile) {
  LogCapture log;
  DebugLogLine(S("first"));
  // A null line still writes its line end, which is the bare CR LF in the middle of the expected
  // bytes.
  DebugLogLine(nullptr);
  WriteDebugLog(S("through the hook"));
  EXPECT_EQ(log.Raw(), "first\r\n\r\nthrough the hook\r\n");
  struct stat st;
  ASSERT_EQ(stat(log.path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_NE(DebugLogFile(), nullptr);
  EXPECT_EQ(testing::PathOf(DebugLogFile()), log.path());
}

// A flag word kept as the window system keeps it: changed under " EvenLok",
// readable without it.
int32_t flags = 0;
int32_t ChangeFlagsLocked(int32_t) {
  LockGuard lock(NamedLock::kEvenLok);
  return flags;
}
int32_t FlagsNow() { return flags; }

// A line written while " EvenLok" is held (as the process layer does) reads
// the verbose switch without taking the lock again.
TEST(DebugLog, ALineUnderEvenLokReadsTheVerboseSwitchWithoutIt) {
  // Both a locking and a lock-free reader are installed; only the second can be called without
  // taking again the lock this thread holds below.
  InstallWindowHooks({&ChangeFlagsLocked, nullptr, nullptr, &FlagsNow});
  flags = 1 << 20;
  LogCapture log;
  {
    LockGuard lock(NamedLock::kEvenLok);
    DebugLogLine(S("while locked"));
  }
  InstallWindowHooks({});
  EXPECT_EQ(log.Raw(), "while locked\r\n");
}

TEST(DebugLog, ClosedLogDropsLinesButConsumesThem) {
  {
    LogCapture log;
    CloseDebugLog();
    EXPECT_FALSE(DebugLogOpen());
    EXPECT_EQ(DebugLogFile(), nullptr);
    Kept line("dropped");
    DebugLogLine(line.Give());
    WriteDebugLog(line.Give());
    // Each call was given its own reference, so a count back at 1 shows that both released it
    // though nothing was written.
    EXPECT_EQ(line.Count(), 1);
    EXPECT_EQ(log.Raw(), "");
  }
}

TEST(DebugLog, IsMadeAnewAtEveryOpen) {
  LogCapture log;
  DebugLogLine(S("old run"));
  ASSERT_TRUE(OpenDebugLog());
  DebugLogLine(S("new run"));
  EXPECT_EQ(log.Raw(), "new run\r\n");
}

TEST(DebugLog, APlantedLinkIsNotFollowed) {
  TempFolder folder;
  std::string target = folder / "victim.txt";
  ::WriteText(target, "precious");
  // The link stands under the very name the log will use.
  ASSERT_EQ(symlink(target.c_str(), (folder / "DebugLog.txt").c_str()), 0);
  host::SetLogFolder(folder.path());
  ASSERT_TRUE(OpenDebugLog());
  DebugLogLine(S("log line"));
  CloseDebugLog();
  host::SetLogFolder("");
  EXPECT_EQ(ReadText(target), "precious");
  struct stat st;
  // lstat examines the name itself, so a surviving link would show up here; stat would follow it
  // and report a regular file either way.
  ASSERT_EQ(lstat((folder / "DebugLog.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(ReadText(folder / "DebugLog.txt"), "log line\r\n");
}

TEST(DebugLog, NoFolderNoLog) {
  TempFolder folder;
  ::WriteText(folder / "file", "");
  host::SetLogFolder(folder / "file/below");  // cannot be made
  EXPECT_FALSE(OpenDebugLog());
  EXPECT_FALSE(DebugLogOpen());
  host::SetLogFolder("");
}

TEST(DebugLog, LinesOfTwoThreadsNeverMix) {
  LogCapture log;
  constexpr int kLines = 2000;
  auto writer = [](char c) {
    std::string text(97, c);
    for (int i = 0; i < kLines; ++i) DebugLogLine(S(text));
  };
  std::thread a(writer, 'a'), b(writer, 'b');
  a.join();
  b.join();
  std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(lines.size(), 2u * kLines);
  // Equal lines fold together in the set, so a single torn or mixed line would appear as a third
  // member.
  std::set<std::string> kinds(lines.begin(), lines.end());
  EXPECT_EQ(kinds, (std::set<std::string>{std::string(97, 'a'), std::string(97, 'b')}));
}

}  // namespace
}  // namespace mox
