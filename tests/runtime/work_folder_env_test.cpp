// Every runtime test runs in a fresh current folder of its own, so the
// default folder of the file layer (the current folder at its first use) is
// a folder the tests may write in, whatever order they run in. The folder is
// removed on every way out: at the environment's tear-down, and at exit when
// a test ends the process before it. A death test's child process, which
// ends without any clean-up, makes no folder: it works in the one of the run
// that started it, which that run removes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The folder of the run, empty while there is none, and the process that
// made it (a child forked by a death test inherits both and must not remove
// the folder its parent still works in). Made at static initialisation, so
// they outlive the clean-up at exit, which is registered later.
std::string folder_path;
pid_t folder_owner = 0;

void RemoveFolder() {
  std::string& path = folder_path;
  if (path.empty() || getpid() != folder_owner) return;
  std::error_code ec;
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
  std::filesystem::remove_all(path, ec);
  path.clear();
}

class WorkFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!GTEST_FLAG_GET(internal_run_death_test).empty()) return;
    static const bool at_exit = std::atexit(&RemoveFolder) == 0;
    ASSERT_TRUE(at_exit);
    std::string pattern = (std::filesystem::temp_directory_path() / "moxc-work-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_path = pattern;
    folder_owner = getpid();
    ASSERT_EQ(chdir(pattern.c_str()), 0);
  }
  void TearDown() override { RemoveFolder(); }
};

[[maybe_unused]] ::testing::Environment* const kWorkFolder = ::testing::AddGlobalTestEnvironment(new WorkFolder);

// Ends the process in the middle of the run, before the tear-down; run only
// by the check of the temporary folder (leaves_no_work_folder.sh).
TEST(WorkFolderEnv, DISABLED_EndsTheProcessBeforeTheTearDown) { std::exit(0); }

}  // namespace
