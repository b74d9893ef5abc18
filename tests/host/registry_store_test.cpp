/*
 * Checks the registry store, a text file with one line per value, through writes, reads, refusals
 * and use by several processes at once. The fixture points the process-wide store setting at a
 * file in a fresh folder, and the tests then compare what the read call returns with the raw lines
 * on disk. Reads find the first matching line, while a write replaces the whole file and keeps
 * lines that are no settings. The last two tests set the store path themselves, to check the
 * default place and the start-up check.
 */
#include "host/system/registry_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "host/system/last_error.h"
#include "host/system/paths.h"
#include "host/system/registry_format.h"
#include "scoped_env.h"
#include "temp_folder.h"

namespace {

using namespace std::string_literals;

const std::string kKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\MoxC\\MoxC";

class RegistryStore : public ::testing::Test {
 protected:
  // Neither the file nor its settings folder exists at this point; the first write makes both.
  void SetUp() override { host::SetRegistryFile(store_); }
  void TearDown() override { host::SetRegistryFile(""); }

  // Returns the raw lines without their line feeds, and none when the file is missing. The text is
  // expected to end with a line feed, as the store writes it, since each start is taken from the
  // end before it.
  std::vector<std::string> StoreLines() const {
    std::vector<std::string> lines;
    std::string text = ReadText(store_);
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  TempFolder dir_;
  // Must stay declared after dir_, because members are initialised in order and this path is built
  // from it.
  std::string store_ = dir_ / "settings/registry.txt";
};

TEST_F(RegistryStore, ValuesComeBackAsWritten) {
  const std::string values[] = {"C:\\MoxC\\lib.txt", "two\r\nlines\n", "\\r is text", "x=y", "nul\0inside"s, ""};
  // All values are written before the first is read, so a write that damages earlier entries shows
  // up in the second loop.
  for (size_t i = 0; i < std::size(values); ++i) {
    ASSERT_TRUE(host::WriteRegistryValue(kKey, "V" + std::to_string(i), values[i]));
  }
  for (size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(i);
    auto got = host::ReadRegistryValue(kKey, "V" + std::to_string(i));
    ASSERT_TRUE(got.has_value());  // an empty value is there too
    EXPECT_EQ(*got, values[i]);
  }
  EXPECT_EQ(StoreLines().size(), std::size(values));  // one line each
  struct stat st;
  ASSERT_EQ(stat(store_.c_str(), &st), 0);
  // The first write made both the file and its folder, and neither gives rights to the group or
  // others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((dir_ / "settings").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(RegistryStore, MissingStoreKeyOrValueGivesNothing) {
  // The store file does not exist yet, and this gives the same error as a value missing from an
  // existing store.
  EXPECT_FALSE(host::ReadRegistryValue(kKey, "Lib").has_value());
  EXPECT_EQ(host::LastError(), host::kErrFileNotFound);
  ASSERT_TRUE(host::WriteRegistryValue(kKey, "Lib", "x"));
  EXPECT_FALSE(host::ReadRegistryValue(kKey, "Other").has_value());
  EXPECT_EQ(host::LastError(), host::kErrFileNotFound);
  EXPECT_FALSE(host::ReadRegistryValue("HKEY_CURRENT_USER\\MoxC\\MoxC", "Lib").has_value());
  EXPECT_FALSE(host::ReadRegistryValue(kKey + "\\Deeper", "Lib").has_value());
  // Key and name joined spell the stored entry exactly, but the split falls elsewhere, so this
  // must not find it.
  EXPECT_FALSE(host::ReadRegistryValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\MoxC", "MoxC\\Lib").has_value());
}

TEST_F(RegistryStore, KeysAndNamesIgnoreCase) {
  ASSERT_TRUE(host::WriteRegistryValue(kKey, "TempFile", "one"));
  ASSERT_TRUE(host::WriteRegistryValue("hkey_local_machine\\software\\moxc\\MOXC", "TEMPFILE", "two"));
  EXPECT_EQ(host::ReadRegistryValue(kKey, "tempfile"), "two");
  // One line, spelled as first written.
  EXPECT_EQ(StoreLines(), std::vector<std::string>{kKey + "\\TempFile=two"});
}

TEST_F(RegistryStore, UnstorableKeysAndNamesAreRefused) {
  ASSERT_TRUE(host::WriteRegistryValue(kKey, "Lib", "x"));
  std::string before = ReadText(store_);
  for (auto [key, name] : {std::pair<std::string, std::string>{"", "n"}, {kKey, "a\\b"}, {kKey, "a=b"},
                           {kKey + "\n", "n"}}) {
    EXPECT_FALSE(host::WriteRegistryValue(key, name, "v"));
    EXPECT_EQ(host::LastError(), host::kErrInvalidParameter);
  }
  // A refused write must leave the file as it was, byte for byte.
  EXPECT_EQ(ReadText(store_), before);
}

TEST_F(RegistryStore, OtherLinesOfTheFileAreKept) {
  // WriteText makes no folders, so the one for the hand-written store has to be there first.
  ASSERT_TRUE(host::MakePrivateFolders(dir_ / "settings"));
  WriteText(store_, "# my settings\r\n" + kKey + "\\A=1\r\nnot a setting\n" + kKey + "\\a=dup\n");
  EXPECT_EQ(host::ReadRegistryValue(kKey, "A"), "1");  // CR LF ends are read too
  ASSERT_TRUE(host::WriteRegistryValue(kKey, "a", "2"));
  // The write changes the first match in place, keeps its spelling, and drops the later duplicate.
  // Lines that are no settings stay in order, and the CR LF ends become plain LF.
  EXPECT_EQ(StoreLines(), (std::vector<std::string>{"# my settings", kKey + "\\A=2", "not a setting"}));
}

// The store is replaced, never rewritten in place: a reader holding the old
// file still sees all of it, and a crashed writer's leftover does no harm.
TEST_F(RegistryStore, AWriteReplacesTheWholeFile) {
  ASSERT_TRUE(host::WriteRegistryValue(kKey, "Lib", "old"));
  std::string old_text = ReadText(store_);
  // An open descriptor stays with the file it was opened on. If the store were rewritten in place,
  // the read below would see the new text.
  int old_fd = open(store_.c_str(), O_RDONLY);
  ASSERT_GE(old_fd, 0);
  WriteText(store_ + ".Ab12Cd", "half written");
  ASSERT_TRUE(host::WriteRegistryValue(kKey, "Lib", "new"));
  // The buffer is ten bytes larger than the old text, so that extra bytes would be noticed rather
  // than cut off.
  std::string seen(old_text.size() + 10, '\0');
  ssize_t n = pread(old_fd, seen.data(), seen.size(), 0);
  close(old_fd);
  ASSERT_GE(n, 0);
  seen.resize(static_cast<size_t>(n));
  EXPECT_EQ(seen, old_text);
  EXPECT_EQ(host::ReadRegistryValue(kKey, "Lib"), "new");
}

// What one run of a program stores, the next reads.
TEST_F(RegistryStore, AValueOutlivesTheProcessThatWroteIt) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child has to leave through _exit: carrying on would finish the test in a second process,
  // and the fixture there would delete the folder the parent still uses.
  if (child == 0) _exit(host::WriteRegistryValue(kKey, "Lib", "from the child\n") ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(host::ReadRegistryValue(kKey, "Lib"), "from the child\n");
}

// Six processes each write 40 names of their own and one name they share. Each write replaces the
// whole file, so without a lock around reading and replacing, one process would wipe out another's
// new lines.
TEST_F(RegistryStore, ProcessesWritingAtOnceLoseNothing) {
  constexpr int kWriters = 6, kEach = 40;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool all = true;
      for (int i = 0; i < kEach; ++i) {
        std::string name = "W" + std::to_string(w) + "_" + std::to_string(i);
        // The write stands left of the && so that it still runs after an earlier one failed. The
        // value holds a line feed and a final backslash, so the escapes are tested under load too.
        all = host::WriteRegistryValue(kKey, name, name + "\nvalue\\") && all;
        all = host::WriteRegistryValue(kKey, "Shared", std::to_string(w)) && all;
      }
      _exit(all ? 0 : 1);
    }
    children.push_back(child);
  }
  // All writers must have ended before the store is read, or the counts below would depend on
  // timing.
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kEach; ++i) {
      std::string name = "W" + std::to_string(w) + "_" + std::to_string(i);
      ASSERT_EQ(host::ReadRegistryValue(kKey, name), name + "\nvalue\\");
    }
  }
  std::vector<std::string> lines = StoreLines();
  // 6 * 40 names of their own plus the shared one make 241 lines.
  EXPECT_EQ(lines.size(), static_cast<size_t>(kWriters * kEach + 1));
  for (const std::string& line : lines) EXPECT_TRUE(host::ParseRegistryLine(line).has_value()) << line;
  auto shared = host::ReadRegistryValue(kKey, "Shared");
  ASSERT_TRUE(shared.has_value());
  // Which writer came last is open, but each stores one digit from 0 to 5, so a longer or empty
  // value would mean mixed writes.
  EXPECT_EQ(shared->size(), 1u);
  // Only the store and its lock file remain: no temporary file was left.
  auto names = std::filesystem::directory_iterator(dir_ / "settings");
  EXPECT_EQ(std::distance(begin(names), end(names)), 2);
}

TEST(RegistryStoreDefault, LivesInTheUsersConfigFolder) {
  TempFolder dir;
  ScopedEnv home("HOME", dir.path());
  // The path is looked up after HOME has changed, so the default follows the temporary home.
  host::SetRegistryFile("");
  EXPECT_EQ(host::RegistryFile(), dir / ".config/moxc/registry.txt");
  EXPECT_TRUE(host::WriteRegistryValue(kKey, "Lib", "x"));
  EXPECT_EQ(ReadText(dir / ".config/moxc/registry.txt"), kKey + "\\Lib=x\n");
}

}  // namespace

namespace {

// The start-up's look at the store: a folder cannot serve; a store whose
// nearest existing folder cannot take a new file is read but never kept.
TEST(RegistryStoreCheck, FoldersAndUnwritableStores) {
  TempFolder dir;
  WriteText(dir / "plain.txt", "");
  // Mode 0555 lets the folder be read and entered, but an ordinary user cannot add entries to it.
  ASSERT_EQ(mkdir((dir / "sealed").c_str(), 0555), 0);
  using State = host::RegistryStoreState;
  struct Case {
    std::string store;
    State expected;
    bool by_write;  // the answer a write gives is the oracle (root writes a 0555 folder)
  } cases[] = {
      {dir / "registry.txt", State::kUsable, false},
      {dir / "plain.txt", State::kUsable, false},
      {dir / "new/folders/registry.txt", State::kUsable, false},  // made at the first write
      {dir.path(), State::kFolder, false},
      {dir / "plain.txt/registry.txt", State::kUnwritable, false},  // under a file
      {dir / "sealed/new/registry.txt", State::kUnwritable, true},
      {dir / "sealed/registry.txt", State::kUnwritable, true},
  };
  for (const Case& c : cases) {
    host::SetRegistryFile(c.store);
    // The check has to come before the write, since a write may create the missing folders and so
    // change what there is to check.
    State state = host::CheckRegistryStore();
    bool written = host::WriteRegistryValue(kKey, "Probe", "1");
    if (c.by_write) {
      // Permission bits do not stop root, so here the check only has to agree with the write:
      // usable if it worked, unwritable if not.
      EXPECT_EQ(state, written ? State::kUsable : State::kUnwritable) << c.store;
    } else {
      EXPECT_EQ(state, c.expected) << c.store;
      EXPECT_EQ(written, c.expected == State::kUsable) << c.store;
    }
  }
  host::SetRegistryFile("");
  // Gives the write permission back before TempFolder removes the tree.
  chmod((dir / "sealed").c_str(), 0700);
}

}  // namespace
