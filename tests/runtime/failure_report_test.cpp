/*
 * Runs failing functions under CatchAll and checks what a failure report leaves behind: trace
 * lines in the log, two alerts, and the end of the thread that reported. Recording hooks collect
 * the lines and alerts in globals, which SetUp clears. Because a report normally ends its own
 * thread, the failing code runs on a worker; the tests that stay on the test's thread install a
 * quit handler that returns, or run in the child process of a death test.
 */
#include "runtime/trace/failure_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/system/threads.h"
#include "runtime/hooks/alert_hook.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/trace/run_failure.h"
#include "runtime/trace/run_status.h"
#include "string_test_support.h"
#include "trace_support.h"

namespace mox {
namespace {

constexpr int32_t kThisModule = kModRuntime;

struct Alert {
  std::string text;
  int32_t kind;
  int32_t buttons;
  bool operator==(const Alert&) const = default;
};

// What the hooks saw; written on the worker, read after the join.
std::vector<std::string> log_lines;
std::vector<Alert> alerts;
int log_closes = 0;
bool after_report = false;  // the failing function went on after its report

void RecordLine(Ref<Str> line) { log_lines.push_back(testing::Text(line)); }
void RecordClose() { ++log_closes; }
int32_t RecordAlert(Ref<Str> text, int32_t kind, int32_t buttons) {
  alerts.push_back({testing::Text(text), kind, buttons});
  return 0;
}

const std::vector<Alert> kReportAlerts = {{"Something went wrong", FourCC("Stop"), 2}, {"G'Bye", FourCC("Stop"), 1}};

// Fresh records and recording hooks for each test; the log is open.
class FailureReportTest : public testing::OwnTraceTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the recording hooks are in place
    // only while the test's own trace records are.
    OwnTraceTest::SetUp();
    log_lines.clear();
    alerts.clear();
    log_closes = 0;
    after_report = false;
    SetDebugLogHandler(&RecordLine, &RecordClose);
    SetAlertHandler(&RecordAlert);
  }
  void TearDown() override {
    SetDebugLogHandler(nullptr);
    SetAlertHandler(nullptr);
    // Only some tests install a quit handler; it is removed here so that it cannot outlive them.
    SetQuitProcessHandler(nullptr);
    OwnTraceTest::TearDown();
  }
};

// Runs f on a worker thread made the program's way and waits for its end.
void OnWorker(std::function<void()> f) {
  host::ThreadHandle t = host::CreateSuspendedThread(std::move(f));
  // A failed ASSERT leaves this helper only; the calling test would go on to its own checks.
  ASSERT_NE(t, 0);
  host::ResumeThread(t);
  host::JoinThread(t);
}

// The checkpoint object puts the function's name in the trace and At marks the place reached, so
// the report can show both after the throw.
void Failing() {
  Checkpoints cp("Failing", MOX_HERE);
  cp.At(MOX_HERE);
  throw std::runtime_error("failed");
}

int32_t Worker() {
  Checkpoints cp("Worker", MOX_HERE);
  int32_t result = CatchAll([&] {
    cp.At(MOX_HERE);
    Failing();
    // Not reached, since Failing throws first; if CatchAll does return after the report, it gives
    // 0 instead.
    return 7;
  });
  // Runs only when CatchAll came back, so a flag still false after the join means the thread ended
  // inside it.
  after_report = true;
  return result;
}

// The bottom function of a main process, whose checkpoint is named "main".
void MainBody() {
  Checkpoints cp("main", MOX_HERE);
  cp.At(MOX_HERE);
  Worker();
}

TEST_F(FailureReportTest, AWorkerReportsAndEndsItsOwnThreadOnly) {
  OnWorker([] { Worker(); });
  EXPECT_FALSE(after_report);  // the thread ended inside the report
  EXPECT_EQ(alerts, kReportAlerts);
  EXPECT_TRUE(RunFailed());
  ASSERT_EQ(log_lines.size(), 48u);  // no " main ": the top 16 lines three times
  // With a start of 0, rfind can match only at the beginning, which makes this a prefix test; the
  // digits after the plus sign are left open.
  EXPECT_EQ(log_lines[0].rfind(" > Failing  1+", 0), 0u) << log_lines[0];
  EXPECT_EQ(log_lines[1].rfind(" > Worker   1+", 0), 0u) << log_lines[1];
  for (int i = 2; i < 16; ++i) EXPECT_EQ(log_lines[i], " > ..") << i;
  // The second round starts at index 16 as a copy of the first; index 47 closes the third.
  EXPECT_EQ(log_lines[16], log_lines[0]);
  EXPECT_EQ(log_lines[47], " > ..");
}

TEST_F(FailureReportTest, TheReportStopsAfterTheLineOfMain) {
  OnWorker([] { MainBody(); });
  ASSERT_EQ(log_lines.size(), 3u);
  EXPECT_EQ(log_lines[0].rfind(" > Failing", 0), 0u);
  EXPECT_EQ(log_lines[1].rfind(" > Worker", 0), 0u);
  EXPECT_EQ(log_lines[2].rfind(" > main 1+", 0), 0u);
  EXPECT_EQ(alerts, kReportAlerts);
}

TEST_F(FailureReportTest, ThreadEndPassesCatchAllUnreported) {
  OnWorker([] {
    // Ending a thread is not a failure: CatchAll lets it through without an alert or a log line,
    // and the assignment after it is never reached.
    CatchAll([] { host::EndCurrentThread(); });
    after_report = true;
  });
  EXPECT_FALSE(after_report);
  EXPECT_TRUE(alerts.empty());
  EXPECT_TRUE(log_lines.empty());
}

void QuitReturns() {}

TEST_F(FailureReportTest, WhenTheQuitReturnsCatchAllGivesTheEmptyResult) {
  // The report finishes by asking to quit; as this handler just returns, the test's own thread
  // survives and no worker is needed.
  SetQuitProcessHandler(&QuitReturns);
  EXPECT_EQ(Worker(), 0);
  EXPECT_TRUE(after_report);
  EXPECT_EQ(alerts, kReportAlerts);
}

TEST_F(FailureReportTest, ThrowErrWritesItsLineClosesTheLogAndReports) {
  OnWorker([] {
    Checkpoints cp("Reader", MOX_HERE);
    ThrowErr(FourCC("TrNG"));
  });
  EXPECT_EQ(log_lines, std::vector<std::string>{"!? ---- TrNG ----"});  // the trace lines are lost
  // The log is closed right after that line and before the report, which is why the alerts appear
  // but the trace does not.
  EXPECT_EQ(log_closes, 1);
  EXPECT_FALSE(DebugLogOpen());
  EXPECT_EQ(alerts, kReportAlerts);
}

TEST_F(FailureReportTest, ThrowErrRaisesTheCodeWhenTheQuitReturns) {
  SetQuitProcessHandler(&QuitReturns);
  try {
    ThrowErr(FourCC("RsBz"));
    // Without this, a ThrowErr that returned normally would slip past the check of the code.
    ADD_FAILURE() << "ThrowErr returned";
  } catch (const RunTimeFailure& failure) {
    EXPECT_EQ(failure.code, FourCC("RsBz"));
  }
  EXPECT_EQ(alerts, kReportAlerts);
}

using FailureReportDeathTest = FailureReportTest;

TEST_F(FailureReportDeathTest, TheMainThreadEndsTheProgramWithAFailureStatus) {
  // This style starts the test program afresh for the child instead of carrying on in a fork of a
  // process that may have had other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in the child alone, so its exit with status 1 leaves the parent running; the
  // parent matches the pattern against the child's standard error.
  EXPECT_EXIT(
      {
        SetDebugLogHandler(nullptr);  // no log yet: the report goes to standard error
        SetAlertHandler(nullptr);
        MainBody();
      },
      ::testing::ExitedWithCode(1), " > Failing  1\\+[0-9]+\n > Worker   1\\+[0-9]+\n > main 1\\+[0-9]+\n(.|\n)*Something went wrong(.|\n)*G'Bye");
}

}  // namespace
}  // namespace mox
