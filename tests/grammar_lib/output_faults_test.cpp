// A failing write of the output channel in the middle of a compile: said
// once, the compile's abort left pending with the file and the reason,
// nothing more written, and the output never put in place.
#include <cerrno>
#include <string>

#include "grammar_fixture.h"
#include "host/system/files.h"

namespace mox::testing {
namespace {

class OutputFaults : public GrammarLibTest {
 protected:
  void SetUp() override {
    GrammarLibTest::SetUp();
    host::SetFileFault({});
    OpenOutputFile();
    path_ = std::string(OutputPathSetting->Chars(), static_cast<size_t>(OutputPathSetting->Length()));
  }
  void TearDown() override {
    host::SetFileFault({});
    GrammarLibTest::TearDown();
  }
  std::string path_;
};

TEST_F(OutputFaults, AFullDiskMidCompileLeavesTheAbortPendingAndNoOutput) {
  const std::string chunk(40000, 'x');
  WriteS(MakeStr(chunk.c_str(), 0, 0));
  host::SetFileFault({host::FaultKind::kBytesWritten, 0, ENOSPC});
  ::testing::internal::CaptureStderr();
  WriteS(MakeStr(chunk.c_str(), 0, 0));  // the buffer passes 64 KB: it is written out
  WriteS(MakeStr(chunk.c_str(), 0, 0));
  std::string said = ::testing::internal::GetCapturedStderr();
  std::string failure = path_ + ": No space left on device";
  EXPECT_EQ(said, "moxc: " + failure + "\n");
  EXPECT_TRUE(ChannelWriteFailed(kOutputChannel));
  ASSERT_EQ(DeferAbort, 1);
  EXPECT_EQ(std::string(PendingAbortMessage()->Chars()), failure);
  EXPECT_TRUE(RunFailed());
  host::SetFileFault({});
  ::testing::internal::CaptureStderr();
  myFileClose(kOutputChannel);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "said once";
  EXPECT_FALSE(Exists(path_)) << "never put in place";
  EXPECT_FALSE(Exists(host::PathBeside(path_)));
}

TEST_F(OutputFaults, AFailingCloseAtTheEndIsAFailedWriteToo) {
  WriteS(MakeStr("a whole program\n", 0, 0));
  host::SetFileFault({host::FaultKind::kNthClose, 1, EIO});
  ::testing::internal::CaptureStderr();
  myFileClose(kOutputChannel);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "moxc: " + path_ + ": Input/output error\n");
  EXPECT_TRUE(ChannelWriteFailed(kOutputChannel));
  EXPECT_FALSE(Exists(path_));
  EXPECT_FALSE(Exists(host::PathBeside(path_)));
}

}  // namespace
}  // namespace mox::testing
