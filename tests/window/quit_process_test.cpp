/*
 * Checks what a quitting process leaves behind: which windows are closed and what the debug log
 * says about the quit and about events still queued. Each test runs with a log open in a temporary
 * folder and reads the file back while it is still open. Flush_EvQ empties a queue only as part of
 * logging it, so without an open log the events stay.
 */
#include "window/processes/quit_process.h"

#include <gtest/gtest.h>

#include "host/system/paths.h"
#include "runtime/files/debug_log.h"
#include "window/requests/async_msg.h"
#include "window_fixture.h"
#include "tests/host/temp_folder.h"

namespace mox {
namespace {

using testing::StartTestProcess;

// The debug log in a folder of the test's own, read back line by line.
class LogFile {
 public:
  // The folder has to be set before the log is opened, or the file would not land where
  // LinesStartingWith looks for it.
  LogFile() {
    host::SetLogFolder(folder_.path());
    EXPECT_TRUE(OpenDebugLog());
  }
  ~LogFile() {
    // The destructor's body runs before folder_ is destroyed, so the log is closed while its
    // folder still exists.
    CloseDebugLog();
    host::SetLogFolder("");
  }
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    std::string raw = ReadText(folder_ / "DebugLog.txt");
    for (size_t at = 0; at < raw.size();) {
      size_t end = raw.find("\r\n", at);
      // A last line without its line end is taken up to the end of the text; at then moves past
      // the size and the loop stops.
      if (end == std::string::npos) end = raw.size();
      std::string line = raw.substr(at, end - at);
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
      at = end + 2;
    }
    return out;
  }

 private:
  TempFolder folder_;
};

class QuitProcess : public testing::WindowSystemTest {
 protected:
  LogFile log_;
};

TEST_F(QuitProcess, AWorkersQuitClosesExactlyItsOwnWindows) {
  WindInfo* own = FrameWindow(FourCC("Qw01"), FourCC("w001"));
  WindInfo* other = FrameWindow(FourCC("Qw02"), FourCC("w002"));
  ShowWindow(own->handle, host::ShowMode::kShowNoActivate);
  // ShowWindow gets only the native handle, so the flag in the window's record is set separately
  // to match.
  own->flags |= kWinVisible;
  Up_Win_Cnt();
  ProcessRec* worker = StartTestProcess(testing::UniqueName("Quitter"), [&](ProcessRec*) {}, FourCC("Qw01"));
  // Its quit sends the close request: the GUI thread runs it meanwhile.
  host::RunModalLoop([&] { return worker->code.load() == 0; });
  testing::Join(worker);
  EXPECT_EQ(FindDocWindow(WindowIdRef(FourCC("w001"))), nullptr);
  EXPECT_FALSE(host::IsWindowVisible(own->handle));
  EXPECT_EQ(FindDocWindow(WindowIdRef(FourCC("w002"))), other);
  std::vector<std::string> quits = log_.LinesStartingWith("--- Quit ");
  ASSERT_EQ(quits.size(), 1u);
  EXPECT_EQ(quits[0].rfind("--- Quit Qw01 -- ", 0), 0u) << quits[0];
}

TEST_F(QuitProcess, TheQueueIsLoggedAndEmptiedOnlyWhileTheLogIsOpen) {
  testing::IdleProcess p("Queued", FourCC("Qw03"));
  Async_Msg(1, FourCC("Clik"), 5, 6, 7, p.get());
  Async_Msg(1, FourCC("KeyC"), 65, 0, 0, p.get());
  Flush_EvQ(p.get());
  std::vector<std::string> lines = log_.LinesStartingWith("---- ");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "---- 'Qw03' 'Clik' 5, 6, 7 <'Sys!'>");
  EXPECT_EQ(lines[1], "---- 'Qw03' 'KeyC' 65, 0, 0 <'Sys!'>");
  // An event code of 0 means that the queue was empty.
  EXPECT_EQ(testing::TakeEvent(p.get()).what, 0);
  CloseDebugLog();
  Async_Msg(1, FourCC("Clik"), 1, 2, 3, p.get());
  Flush_EvQ(p.get());
  EXPECT_EQ(testing::TakeEvent(p.get()).what, FourCC("Clik"));  // left queued
}

}  // namespace
}  // namespace mox
