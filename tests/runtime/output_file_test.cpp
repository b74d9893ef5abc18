// Output files written beside their final name: put in place only after
// whole writes and a good close, else the earlier file stays; the failure
// said once on standard error and in the debug log. And a debug log whose
// write fails, which the run goes on without.
#include "runtime/files/output_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "host/system/files.h"
#include "runtime/files/file_write.h"
#include "runtime/trace/run_status.h"
#include "file_test_support.h"

namespace mox {
namespace {

using testing::LogCapture;
using testing::S;

// Each test starts with "earlier" under the final name, so any early or partial replacement shows
// up in the text. The file fault and the run status are shared by the process and are reset on
// both sides of a test.
class OutputFile : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SetFileFault({});
    ResetRunStatus();
    ::WriteText(final_, "earlier");
  }
  void TearDown() override {
    host::SetFileFault({});
    ResetRunStatus();
  }
  Ref<Str> Path() const { return MakeStr(final_.data(), static_cast<int32_t>(final_.size()), 0); }

  TempFolder folder_;
  // Built from folder_, so it must stay declared after it.
  std::string final_ = folder_ / "out.v2";
};

TEST_F(OutputFile, TheFinalNameChangesOnlyWhenTheFileIsInPlace) {
  FileRec* out = OpenBeside(Path());
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(IsWrittenBeside(out));
  Ref<Str> final_path = FinalPathOf(out);
  EXPECT_EQ(std::string(final_path->Chars(), static_cast<size_t>(final_path->Length())), final_);
  // The text goes to the path beside the final one, and each "\n" is stored as "\r\n".
  WriteText(out, S("line one\nline two\n"));
  EXPECT_EQ(ReadText(final_), "earlier") << "nothing under the final name while it is written";
  EXPECT_TRUE(Exists(host::PathBeside(final_)));
  ::testing::internal::CaptureStderr();
  // Success is silent: the new text takes the final name, the file beside it is gone and no handle
  // stays open.
  EXPECT_TRUE(PutInPlace(out));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ReadText(final_), "line one\r\nline two\r\n");
  EXPECT_FALSE(Exists(host::PathBeside(final_)));
  EXPECT_FALSE(RunFailed());
  EXPECT_EQ(host::OpenFileCount(), 0);
}

TEST_F(OutputFile, AFailingWriteOrCloseKeepsTheEarlierFileAndIsSaidOnce) {
  struct Case {
    host::FileFault fault;
    const char* reason;
  };
  // The two write faults are already known when CheckWrites asks. The close fault can appear only
  // in PutInPlace, after both writes have passed.
  const Case cases[] = {
      {{host::FaultKind::kNthWrite, 2, ENOSPC}, "No space left on device"},
      {{host::FaultKind::kBytesWritten, 5, EDQUOT}, "Disk quota exceeded"},
      {{host::FaultKind::kNthClose, 1, EIO}, "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Clears the failure of the previous case, so that RunFailed below speaks for this one.
    ResetRunStatus();
    LogCapture log;
    FileRec* out = OpenBeside(Path());
    ASSERT_NE(out, nullptr);
    // Set only after the open, so that the fault strikes the writing or closing and not the making
    // of the file.
    host::SetFileFault(c.fault);
    ::testing::internal::CaptureStderr();
    WriteText(out, S("first part\n"));
    WriteText(out, S("second part\n"));
    std::string failure = CheckWrites(out);
    bool placed = PutInPlace(out);
    std::string said = ::testing::internal::GetCapturedStderr();
    host::SetFileFault({});
    std::string line = "moxc: " + final_ + ": " + c.reason;
    EXPECT_FALSE(placed);
    EXPECT_EQ(said.substr(0, line.size() + 1), line + "\n") << "said once, whether found at a check or at the end";
    // The search starts at 1 to pass over the copy at the front and find a second one.
    EXPECT_EQ(said.find(line, 1), std::string::npos) << said;
    if (c.fault.kind != host::FaultKind::kNthClose) {
      EXPECT_EQ("moxc: " + failure, line);
    }
    // The byte limit also stops the log's own writes, so the message cannot be looked for there.
    // The fault on the second write leaves later log writes working.
    if (c.fault.kind == host::FaultKind::kBytesWritten) {
      EXPECT_NE(said.find("moxc: no debug log: "), std::string::npos) << "a full disk takes the log too";
    } else {
      EXPECT_TRUE(log.Has(line));
    }
    EXPECT_EQ(ReadText(final_), "earlier");
    EXPECT_FALSE(Exists(host::PathBeside(final_)));
    EXPECT_TRUE(RunFailed());
  }
}

TEST_F(OutputFile, ADiscardedFileLeavesTheEarlierOne) {
  FileRec* out = OpenBeside(Path());
  WriteText(out, S("half a program"));
  // Giving up a file on purpose removes the partial text without marking the run as failed.
  DiscardBeside(out);
  EXPECT_EQ(ReadText(final_), "earlier");
  EXPECT_FALSE(Exists(host::PathBeside(final_)));
  EXPECT_FALSE(RunFailed());
}

TEST_F(OutputFile, AFileThatCannotBeMadeIsReported) {
  // out.v2 is a regular file, so nothing can be created below it. Only the start of the message is
  // checked, not the system's reason.
  std::string in_a_file = folder_ / "out.v2/below";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(OpenBeside(MakeStr(in_a_file.data(), static_cast<int32_t>(in_a_file.size()), 0)), nullptr);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("moxc: " + in_a_file + ": ", 0), 0u) << said;
  EXPECT_TRUE(RunFailed());
}

TEST_F(OutputFile, AFailingDebugLogIsSaidOnceAndTheRunGoesOn) {
  LogCapture log;
  WriteDebugLog(S("before"));
  // Only the next write fails. "after" could therefore be written, and its absence shows that the
  // log stays off once a write is lost.
  host::SetFileFault({host::FaultKind::kNthWrite, 1, ENOSPC});
  ::testing::internal::CaptureStderr();
  WriteDebugLog(S("lost"));
  WriteDebugLog(S("after"));
  std::string said = ::testing::internal::GetCapturedStderr();
  host::SetFileFault({});
  EXPECT_EQ(said, "moxc: no debug log: \"" + log.path() + "\": No space left on device; going on without one\n");
  EXPECT_EQ(log.Raw(), "before\r\n") << "no line after the failure, so none with a hole before it";
  EXPECT_FALSE(RunFailed());
}

}  // namespace
}  // namespace mox
