// Every runtime test runs in a fresh current folder of its own, so the
// default folder of the file layer (the current folder at its first use) is
// a folder the tests may write in, whatever order they run in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class WorkFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "moxc-work-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    path_ = pattern;
    ASSERT_EQ(chdir(path_.c_str()), 0);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::string path_;
};

[[maybe_unused]] ::testing::Environment* const kWorkFolder = ::testing::AddGlobalTestEnvironment(new WorkFolder);

}  // namespace
