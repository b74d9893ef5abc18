// The fixture of the GUI-request and dialog tests: the test's main thread is
// the GUI thread (process 'Sys!') with a running headless display and the
// hidden main window; the program's answer script has no terminal and only
// the answers a test gives it; debug-log lines are recorded. Work "on a
// worker" runs in a test process while the GUI thread dispatches messages.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "host/answers.h"
#include "host/dialog_box.h"
#include "host/display.h"
#include "host/display_windows.h"
#include "host/messages.h"
#include "runtime/alert_hook.h"
#include "runtime/ask_text_hook.h"
#include "runtime/debug_log_hook.h"
#include "runtime/file_dialog_hook.h"
#include "runtime/int32.h"
#include "runtime/named_locks.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/request_log.h"
#include "tests/runtime/process_test_support.h"
#include "tests/runtime/string_test_support.h"

namespace mox::testing {

// Which thread asks.
enum class Asker { kGuiThread, kWorker };

inline std::string AskerName(const ::testing::TestParamInfo<Asker>& info) {
  return info.param == Asker::kGuiThread ? "FromTheGuiThread" : "FromAWorker";
}

constexpr int32_t kWorkerCode = FourCC("Wrkr");

// An open debug log whose lines are kept, from whichever thread writes them.
class RecordedLog {
 public:
  RecordedLog() {
    Clear();
    SetDebugLogHandler(&Record);
  }
  ~RecordedLog() { SetDebugLogHandler(nullptr); }
  RecordedLog(const RecordedLog&) = delete;
  RecordedLog& operator=(const RecordedLog&) = delete;

  static std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> lock(Mutex());
    return Store();
  }
  // The lines that begin with `prefix`.
  static std::vector<std::string> LinesStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : Lines()) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
  }
  static void Clear() {
    std::lock_guard<std::mutex> lock(Mutex());
    Store().clear();
  }

 private:
  static std::mutex& Mutex() {
    static std::mutex mu;
    return mu;
  }
  static std::vector<std::string>& Store() {
    static std::vector<std::string> lines;
    return lines;
  }
  static void Record(Ref<Str> line) {
    std::lock_guard<std::mutex> lock(Mutex());
    Store().push_back(Text(line));
  }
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
    Answerer().SetLogSink({});
    Answerer().SetScript({});
    host::RemoveDialogResource(129);
    EXPECT_EQ(host::SemaphoreCount(LockHandle(NamedLock::kGooLok)), 1) << "\" GooLok\" is left taken";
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
