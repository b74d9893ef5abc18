#include "runtime/platform/alert.h"

#include <gtest/gtest.h>

#include <atomic>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "host/answers/message_box.h"
#include "runtime/platform/trace_ring.h"
#include "runtime/text/str_codes.h"

namespace mox::testing {
namespace {

constexpr int32_t kYesNoDefaultNo = 0x43;   // Yes, No; the default No
constexpr int32_t kNoYesDefaultYes = 0x34;  // No, Yes; the default Yes

struct StyleCase {
  const char* kind;  // four characters, or nullptr for 0
  int32_t buttons;
  uint32_t style;
};

TEST(AlertStyle, ButtonsDefaultAndIconFollowTheKindAndTheButtonsWord) {
  const StyleCase cases[] = {
      {"Qstn", kYesNoDefaultNo, host::kBoxYesNo | host::kBoxDefaultButton2 | host::kBoxIconQuestion},
      {"Qstn", kNoYesDefaultYes, host::kBoxYesNo | host::kBoxIconQuestion},
      // Yes, No and OK: no Cancel, so a yes/no box; the default OK is not No.
      {"Note", 0x431, host::kBoxYesNo | host::kBoxIconInformation},
      // OK, Yes and Cancel: an OK/Cancel box with Cancel as the default.
      {"Stop", 0x142, host::kBoxOkCancel | host::kBoxDefaultButton2 | host::kBoxIconStop | host::kBoxTaskModal},
      {"Bang", 0x432, host::kBoxYesNoCancel | host::kBoxDefaultButton3 | host::kBoxIconExclamation},
      {"    ", 0x423, host::kBoxYesNoCancel | host::kBoxDefaultButton2},
      {"    ", 0x234, host::kBoxYesNoCancel},
      {nullptr, 0, host::kBoxOk},
      {"Caut", 0x21, host::kBoxOkCancel | host::kBoxIconInformation},
      // No usable code (0 and 5-7 are ignored): a plain OK box.
      {"Bang", 0x765, host::kBoxOk | host::kBoxIconExclamation},
      {"Qstn", 0x015, host::kBoxOk | host::kBoxIconQuestion},
  };
  for (const StyleCase& c : cases) {
    int32_t kind = c.kind != nullptr ? TextToCode(c.kind) : 0;
    EXPECT_EQ(AlertStyle(kind, c.buttons), c.style) << (c.kind ? c.kind : "0") << " " << std::hex << c.buttons;
  }
  EXPECT_EQ(AlertStyle(-5, 0), host::kBoxOk);  // a negative kind shows no icon
}

// The trace codes written since the ring held `count` codes.
std::vector<int32_t> TracedSince(int32_t count) {
  std::vector<int32_t> codes;
  for (int32_t i = count; i != TraceRingCount(); ++i) codes.push_back(TraceRingEntry(i));
  return codes;
}

class AlertTest : public GuiTest, public ::testing::WithParamInterface<Asker> {};

struct AnswerCase {
  const char* script;
  int32_t buttons;
  int32_t answer;
  bool stops;  // the value names no button of the box: the run stops
};

TEST_P(AlertTest, TheScriptAnswersElseTheDefaultButton) {
  const AnswerCase cases[] = {
      {"Cancel compile?=yes", kYesNoDefaultNo, kAlertYes, false},
      {"Cancel compile?=No", kNoYesDefaultYes, kAlertNo, false},
      {"", kYesNoDefaultNo, kAlertNo, false},
      {"", kNoYesDefaultYes, kAlertYes, false},
      // A button the box does not have stops the run; this stop returns, and
      // the box takes its no.
      {"Cancel compile?=cancel", kYesNoDefaultNo, kAlertNo, true},
      {"Cancel compile?=ok", 0x12, kAlertOk, false},
      {"", 0x12, kAlertCancel, false},
  };
  std::atomic<int32_t> stops{0};
  Answerer().SetStop([&stops] { ++stops; });
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.script);
    Script(c.script);
    int32_t before = stops.load();
    EXPECT_EQ(On(GetParam(), [&] { return Alert(S("Cancel compile?"), kKindQuestion, c.buttons); }), c.answer);
    EXPECT_EQ(stops.load() - before, c.stops ? 1 : 0);
  }
  Answerer().SetStop({});
}

// The run time's alerts (alert_hook.h) come here once the main window is made.
TEST_P(AlertTest, TheBoxAndItsAnswerAreLogged) {
  Script("Cancel compile?=yes");
  int32_t traced = TraceRingCount();
  EXPECT_EQ(On(GetParam(), [] { return ShowAlert(S("Cancel compile?"), kKindQuestion, kYesNoDefaultNo); }),
            kAlertYes);
  EXPECT_EQ(log_.LinesStartingWith("!"), std::vector<std::string>{"!Qstn 67 'Cancel compile?'"});
  EXPECT_EQ(log_.LinesStartingWith("moxc?"),
            std::vector<std::string>{
                "moxc? message \"Cancel compile?\" kind \"Qstn\" buttons yes/no default no = yes (4) [answers:1]"});
  std::vector<int32_t> codes = TracedSince(traced);
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[codes.size() - 2], 0xDBFF);
  EXPECT_EQ(codes.back(), 0xDB00 | host::kIdYes);
  EXPECT_FALSE(MessageBoxUp());
}

INSTANTIATE_TEST_SUITE_P(Alerts, AlertTest, ::testing::Values(Asker::kGuiThread, Asker::kWorker), AskerName);

// A person at the terminal: while the box waits, the GUI thread still runs
// what another thread sends it, and the box is a window with its buttons.
class WatchingTerminal : public host::AnswerTerminal {
 public:
  std::optional<std::string> Ask(const std::string&) override {
    sent_went_through = host::SendMessage(MainWindowHandle(), host::WM_NULL, 0, 0) == 0;
    host::WindowHandle box = host::ZOrder().front();
    caption = host::WindowText(box);
    for (host::WindowHandle control : host::ChildWindows(box)) labels.push_back(host::WindowText(control));
    return "no";
  }
  void Tell(const std::string&) override {}

  bool sent_went_through = false;
  std::string caption;
  std::vector<std::string> labels;
};

TEST_F(GuiTest, TheBoxIsShownAndTheGuiThreadGoesOnWhileAPersonAnswers) {
  auto terminal = std::make_shared<WatchingTerminal>();
  Answerer().SetTerminal(terminal);
  EXPECT_EQ(Alert(S("Cancel compile?"), kKindQuestion, kNoYesDefaultYes), kAlertNo);
  EXPECT_TRUE(terminal->sent_went_through);
  EXPECT_EQ(terminal->caption, "MOX2V2m14 Message");
  EXPECT_EQ(terminal->labels, (std::vector<std::string>{"Cancel compile?", "Yes", "No"}));
  EXPECT_EQ(host::ZOrder(), std::vector<host::WindowHandle>{MainWindowHandle()});  // the box is gone
}

TEST_F(GuiTest, AnAlertNoGuiThreadTakesAnswersZeroAndFreesTheLock) {
  Script("Cancel compile?=yes");
  host::StopDisplay();
  EXPECT_EQ(OnWorker([] { return Alert(S("Cancel compile?"), kKindQuestion, kYesNoDefaultNo); }), 0);
  EXPECT_EQ(host::SemaphoreCount(LockHandle(NamedLock::kGooLok)), 1);
  // On the GUI thread the question is still asked, without a box.
  EXPECT_EQ(Alert(S("Cancel compile?"), kKindQuestion, kYesNoDefaultNo), kAlertYes);
}

}  // namespace
}  // namespace mox::testing
