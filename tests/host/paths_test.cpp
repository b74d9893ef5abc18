/*
 * Checks how the host resolves and creates its log folder, moves the current folder, and finds the
 * program and home paths, against the real file system. Tests that make files or folders do so in
 * their own TempFolder, while ScopedEnv controls HOME and XDG_STATE_HOME for one scope. The log
 * folder setting, the environment and the current folder belong to the whole process, so a test
 * that changes one must put it back before it ends.
 */
#include "host/system/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host/system/last_error.h"
#include "scoped_env.h"
#include "temp_folder.h"

namespace {

// The mask drops the file type bits, so a folder with st_mode 040700 compares equal to 0700.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(Paths, TheLogFolderIsPerUserAndPrivate) {
  TempFolder dir;
  struct Case {
    std::optional<std::string> xdg_state;
    std::string expected;
  } cases[] = {
      {dir / "state", dir / "state/moxc"},
      {std::nullopt, dir / "home/.local/state/moxc"},
      {"relative/state", dir / "home/.local/state/moxc"},  // only an absolute setting counts
  };
  ScopedEnv home("HOME", dir / "home");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The third case resolves to the folder the second one already made, so it also covers asking
    // for a log folder that exists.
    ScopedEnv state("XDG_STATE_HOME", c.xdg_state);
    EXPECT_EQ(host::LogFolder(), c.expected);
    EXPECT_EQ(ModeOf(c.expected), 0700u);
  }
  EXPECT_EQ(ModeOf(dir / "home/.local"), 0700u);  // missing parents are private too
}

TEST(Paths, TheLogFolderSettingWins) {
  TempFolder dir;
  host::SetLogFolder(dir / "chosen/logs");
  EXPECT_EQ(host::LogFolder(), dir / "chosen/logs");
  EXPECT_EQ(ModeOf(dir / "chosen/logs"), 0700u);
  // A file in the way: no folder.
  WriteText(dir / "file", "");
  // A plain file stands where a parent folder is needed, so the lookup gives an empty path and
  // leaves the reason in LastError.
  host::SetLogFolder(dir / "file/logs");
  EXPECT_EQ(host::LogFolder(), "");
  EXPECT_EQ(host::LastError(), host::kErrAlreadyExists);
  host::SetLogFolder("");
  ScopedEnv state("XDG_STATE_HOME", dir / "state");
  EXPECT_EQ(host::LogFolder(), dir / "state/moxc");
}

TEST(Paths, MakingFoldersThatExistIsFine) {
  TempFolder dir;
  ASSERT_EQ(mkdir((dir / "open").c_str(), 0755), 0);
  EXPECT_TRUE(host::MakePrivateFolders(dir / "open/"));
  EXPECT_EQ(ModeOf(dir / "open"), 0755u);  // an existing folder keeps its permissions
  // The doubled slash counts as one separator, and both missing levels are made in one call.
  EXPECT_TRUE(host::MakePrivateFolders(dir / "open//a/b"));
  EXPECT_EQ(ModeOf(dir / "open/a/b"), 0700u);
  EXPECT_FALSE(host::MakePrivateFolders(""));
}

TEST(Paths, CurrentFolderRoundTrip) {
  TempFolder dir;
  std::string before = host::CurrentFolder();
  ASSERT_FALSE(before.empty());
  // A long path, past any fixed buffer of a few hundred characters.
  std::string deep = dir.path();
  // Each round adds 25 characters plus the digits of i, so the 30 rounds add 800 characters.
  for (int i = 0; i < 30; ++i) deep += "/folder-with-a-long-name-" + std::to_string(i);
  ASSERT_TRUE(host::MakePrivateFolders(deep));
  ASSERT_TRUE(host::SetCurrentFolder(deep));
  // The system's temporary folder may be reached through a symbolic link, so the expected path is
  // resolved first. realpath allocates the result, which is freed below.
  char* real = realpath(deep.c_str(), nullptr);
  EXPECT_EQ(host::CurrentFolder(), real);
  free(real);
  // The process must leave the deep folder before TempFolder deletes it.
  ASSERT_TRUE(host::SetCurrentFolder(before));
  EXPECT_EQ(host::CurrentFolder(), before);

  WriteText(dir / "plain", "");
  EXPECT_FALSE(host::SetCurrentFolder(dir / "missing"));
  EXPECT_EQ(host::LastError(), host::kErrPathNotFound);
  EXPECT_FALSE(host::SetCurrentFolder(dir / "plain"));
  EXPECT_EQ(host::LastError(), host::kErrPathNotFound);
  EXPECT_EQ(host::CurrentFolder(), before);
}

TEST(Paths, ProgramPathNamesThisTestProgram) {
  std::string path = host::ProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_EQ(path.substr(path.rfind('/') + 1), "host_tests");
}

TEST(Paths, HomeFallsBackToTheAccount) {
  ScopedEnv home("HOME", std::nullopt);
  std::string found = host::HomeFolder();
  EXPECT_FALSE(found.empty());
  EXPECT_EQ(found.front(), '/');
}

}  // namespace
