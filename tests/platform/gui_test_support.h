// The fixture of the GUI-request and dialog tests: the test's main thread is
// the GUI thread (process 'Sys!') with a running headless display and the
// hidden main window; the program's answer script has no terminal and only
// the answers a test gives it; the debug log is open in the test's own folder. Work "on a
// worker" runs in a test process while the GUI thread dispatches messages.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "host/answers/answers.h"
#include "host/answers/dialog_box.h"
#include "host/display/display.h"
#include "host/display/display_windows.h"
#include "host/display/messages.h"
#include "runtime/hooks/alert_hook.h"
#include "runtime/hooks/ask_text_hook.h"
#include "runtime/files/debug_log.h"
#include "host/system/paths.h"
#include "runtime/files/file_dialog_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/named_locks.h"
#include "runtime/platform/gui_slots.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/request_log.h"
#include "tests/runtime/process_test_support.h"
#include "tests/runtime/string_test_support.h"
#include "tests/host/temp_folder.h"

namespace mox::testing {

// Which thread asks.
enum class Asker { kGuiThread, kWorker };

inline std::string AskerName(const ::testing::TestParamInfo<Asker>& info) {
  return info.param == Asker::kGuiThread ? "FromTheGuiThread" : "FromAWorker";
}

constexpr int32_t kWorkerCode = FourCC("Wrkr");

// The debug log, opened in a fresh folder for one test and read back.
class RecordedLog {
 public:
  RecordedLog() {
    host::SetLogFolder(folder_.path());
    EXPECT_TRUE(OpenDebugLog());
  }
  ~RecordedLog() {
    CloseDebugLog();
    host::SetLogFolder("");
  }
  RecordedLog(const RecordedLog&) = delete;
  RecordedLog& operator=(const RecordedLog&) = delete;

  // The lines written so far, each without its CR LF.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::string raw = ReadText(folder_ / "DebugLog.txt");
    for (size_t at = 0; at < raw.size();) {
      size_t end = raw.find("\r\n", at);
      if (end == std::string::npos) end = raw.size();
      lines.push_back(raw.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  // The lines that begin with `prefix`.
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : Lines()) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
  }
  // Starts the log anew.
  void Clear() { EXPECT_TRUE(OpenDebugLog()); }

 private:
  TempFolder folder_;
};

// Runs `work` on a worker process and returns its result; the GUI thread
// dispatches messages until the worker is done.
template <class Work>
auto OnWorker(Work work) -> decltype(work()) {
  decltype(work()) result{};
  std::atomic<bool> done{false};
  ProcessRec* worker = StartTestProcess(
      UniqueName("Worker"),
      [&](ProcessRec*) {
        result = work();
        done.store(true);
        host::PostMessage(MainWindowHandle(), host::WM_NULL, 0, 0);
      },
      kWorkerCode);
  host::RunModalLoop([&] { return done.load(); });
  Join(worker);
  return result;
}

// Runs `work` on the thread the parameter names.
template <class Work>
auto On(Asker asker, Work work) -> decltype(work()) {
  return asker == Asker::kWorker ? OnWorker(work) : work();
}

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(BindSystemProcess(), nullptr);
    ASSERT_TRUE(host::StartDisplay({}));
    ASSERT_NE(CreateMainWindow(), 0);
    Answerer().SetTerminal(nullptr);
    Answerer().SetScript({});
  }
  void TearDown() override {
    host::StopDisplay();
    SetRequestLogSwitch(false);
    SetAlertHandler(nullptr);
    SetAskTextHandler(nullptr);
    SetFileDialogHandler(nullptr);
    Answerer().SetScript({});
    host::RemoveDialogResource(129);
    EXPECT_EQ(host::SemaphoreCount(LockHandle(NamedLock::kGooLok)), 1) << "\" GooLok\" is left taken";
    // Every reference handed over was taken out again.
    EXPECT_EQ(TakeGooText().get(), nullptr);
    EXPECT_EQ(TakeGooRect().get(), nullptr);
    EXPECT_EQ(TakeGooWidget().get(), nullptr);
  }

  static host::Answerer& Answerer() { return host::ProgramAnswerer(); }

  // The program's answers for this test, one "PROMPT=VALUE" a line.
  static void Script(const std::string& text) {
    host::AnswerScript script;
    ASSERT_EQ(script.AddAnswerText(text, "answers"), "");
    Answerer().SetScript(std::move(script));
  }

  RecordedLog log_;
};

}  // namespace mox::testing
