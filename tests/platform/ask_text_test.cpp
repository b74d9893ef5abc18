#include "runtime/platform/ask_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "gui_test_support.h"
#include "host/display/controls.h"
#include "runtime/platform/alert.h"
#include "runtime/platform/ask_text_dialog.h"
#include "runtime/platform/trace_ring.h"

namespace mox::testing {
namespace {

constexpr char kPhase[] = "Log which startup phase?";

Ref<Str> Null() { return nullptr; }

int32_t GooLokCount() { return host::SemaphoreCount(LockHandle(NamedLock::kGooLok)); }

class AskTextTest : public GuiTest, public ::testing::WithParamInterface<Asker> {};

struct AnswerCase {
  std::string script;
  const char* default_text;  // nullptr for none
  const char* answer;        // nullptr for null
};

TEST_P(AskTextTest, TheScriptAnswersElseTheDefault) {
  const std::string long_answer(300, 'x');
  const AnswerCase cases[] = {
      {"Log which startup phase?=3", "-1", "3"},
      {"", "-1", "-1"},
      {"", nullptr, nullptr},  // OK with an empty field gives null
      {"Log which startup phase?=7", nullptr, "7"},
      {"", "first\nsecond", "first"},  // the default's first line only
      {std::string("Log which startup phase?=") + long_answer, "-1", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.script);
    Script(c.script);
    Ref<Str> answer = On(GetParam(), [&] { return AskText(S(kPhase), c.default_text ? S(c.default_text) : Null(), 0); });
    if (c.answer == nullptr) {
      EXPECT_EQ(answer.get(), nullptr);
    } else if (c.script.size() > 300) {
      EXPECT_EQ(Text(answer), std::string(254, 'x'));  // the edit field holds at most 254 characters
    } else {
      EXPECT_EQ(Text(answer), c.answer);
    }
  }
}

// The run time's text question (ask_text_hook.h) comes here once the main
// window is made; the answer and the script's line reach the debug log.
TEST_P(AskTextTest, TheQuestionAndItsAnswerAreLogged) {
  Script("Log which startup phase?=3");
  EXPECT_EQ(Text(On(GetParam(), [] { return AskUserText(S(kPhase), S("-1"), 5); })), "3");
  EXPECT_EQ(log_.LinesStartingWith("? "), std::vector<std::string>{"? 5 'Log which startup phase?' = '3'"});
  EXPECT_EQ(log_.LinesStartingWith("moxc?"),
            std::vector<std::string>{"moxc? text \"Log which startup phase?\" default \"-1\" = \"3\" [answers:1]"});
  // Bit 30 keeps the worker's mark (bit 31) in the log.
  log_.Clear();
  On(GetParam(), [] { return AskText(S("Why?"), nullptr, 0x40000000); });
  EXPECT_EQ(log_.LinesStartingWith("? "),
            std::vector<std::string>{GetParam() == Asker::kWorker ? "? -1073741824 'Why?' = ''" : "? 1073741824 'Why?' = ''"});
}

// A person at the terminal sees the dialog: the prompt above the edit field
// with the default selected in it, and " GooLok" free while they think.
class WatchingTerminal : public host::AnswerTerminal {
 public:
  std::optional<std::string> Ask(const std::string&) override {
    dialog = host::ZOrder().front();
    prompt = host::WindowText(host::ChildWithId(dialog, kPromptControl));
    edit = host::ControlOf(host::ChildWithId(dialog, kAnswerControl));
    focus_on_edit = host::FocusWindow() == host::ChildWithId(dialog, kAnswerControl);
    client = host::ClientRect(dialog);
    lock_count = GooLokCount();
    if (cancel) {  // what a click on Cancel sends, run before the answer comes back
      host::WindowHandle button = host::ChildWithId(dialog, host::kDialogCancel);
      host::SendMessage(dialog, host::WM_COMMAND, host::kDialogCancel, static_cast<host::LParam>(button));
    }
    return "typed";
  }
  void Tell(const std::string&) override {}

  bool cancel = false;
  host::WindowHandle dialog = 0;
  std::string prompt;
  std::optional<host::ControlInfo> edit;
  bool focus_on_edit = false;
  host::Rect client{};
  int32_t lock_count = -1;
};

TEST_P(AskTextTest, TheDialogShowsThePromptAndTheDefaultSelected) {
  auto terminal = std::make_shared<WatchingTerminal>();
  Answerer().SetTerminal(terminal);
  int32_t traced = TraceRingCount();
  EXPECT_EQ(Text(On(GetParam(), [] { return AskText(S(kPhase), S("-1"), 0); })), "typed");
  EXPECT_EQ(terminal->prompt, kPhase);
  ASSERT_TRUE(terminal->edit.has_value());
  EXPECT_EQ(terminal->edit->text, "-1");
  EXPECT_EQ(terminal->edit->selection_start, 0);
  EXPECT_EQ(terminal->edit->selection_end, 2);
  EXPECT_TRUE(terminal->focus_on_edit);
  EXPECT_EQ(terminal->client, (host::Rect{0, 0, 388, 102}));  // 259 by 63 dialog units
  EXPECT_EQ(terminal->lock_count, 1);
  EXPECT_FALSE(host::IsWindow(terminal->dialog));
  bool init_traced = false;
  for (int32_t i = traced; i != TraceRingCount(); ++i) init_traced |= TraceRingEntry(i) == (0xD000 | 0x110);
  EXPECT_TRUE(init_traced);
}

TEST_P(AskTextTest, CancelGivesNull) {
  auto terminal = std::make_shared<WatchingTerminal>();
  terminal->cancel = true;
  Answerer().SetTerminal(terminal);
  EXPECT_EQ(On(GetParam(), [] { return AskText(S(kPhase), S("-1"), 0); }).get(), nullptr);
}

// The dialog cannot be made: null, and " GooLok" is let go once, so the next
// request goes through.
TEST_P(AskTextTest, ADialogThatCannotBeMadeGivesNullAndFreesTheLock) {
  host::RemoveDialogResource(kAskTextDialog);
  Script("Cancel compile?=yes");
  EXPECT_EQ(On(GetParam(), [] { return AskText(S(kPhase), S("-1"), 0); }).get(), nullptr);
  EXPECT_EQ(GooLokCount(), 1);
  EXPECT_EQ(On(GetParam(), [] { return Alert(S("Cancel compile?"), kKindQuestion, 0x43); }), kAlertYes);
  EXPECT_EQ(log_.LinesStartingWith("? "), std::vector<std::string>{"? 0 'Log which startup phase?' = ''"});
}

INSTANTIATE_TEST_SUITE_P(TextQuestions, AskTextTest, ::testing::Values(Asker::kGuiThread, Asker::kWorker),
                         AskerName);

TEST_F(GuiTest, AQuestionNoGuiThreadTakesGivesNullAndFreesTheLock) {
  Script("Log which startup phase?=3");
  host::StopDisplay();
  EXPECT_EQ(OnWorker([] { return AskText(S(kPhase), S("-1"), 0); }).get(), nullptr);
  EXPECT_EQ(GooLokCount(), 1);
}

// The GUI thread asks while a worker holds " GooLok" and waits for the GUI
// thread to take its request: the GUI thread runs that request while it
// waits for the lock, so neither waits for ever.
TEST_F(GuiTest, TheGuiThreadWaitsForTheLockWithoutStoppingAWorkersRequest) {
  Script("Cancel compile?=yes\nLog which startup phase?=3");
  std::atomic<int32_t> worker_answer{-1};
  ProcessRec* worker = StartTestProcess(
      UniqueName("Holder"), [&](ProcessRec*) { worker_answer = Alert(S("Cancel compile?"), kKindQuestion, 0x43); },
      kWorkerCode);
  while (GooLokCount() != 0 && worker_answer.load() < 0) std::this_thread::yield();
  EXPECT_EQ(Text(AskText(S(kPhase), S("-1"), 0)), "3");
  Join(worker);
  EXPECT_EQ(worker_answer.load(), kAlertYes);
}

TEST(QuestionText, SplitsAtTheFirstLineEnd) {
  QuestionParts parts = SplitQuestion(JoinQuestion(S("one\ntwo").get(), S("Prompt\nmore")));
  EXPECT_EQ(Text(parts.default_text), "one");
  EXPECT_EQ(Text(parts.prompt), "Prompt\nmore");
  parts = SplitQuestion(JoinQuestion(nullptr, nullptr));
  EXPECT_EQ(parts.default_text.get(), nullptr);
  EXPECT_EQ(parts.prompt.get(), nullptr);
  parts = SplitQuestion(S("no line end"));
  EXPECT_EQ(Text(parts.default_text), "no line end");
  EXPECT_EQ(parts.prompt.get(), nullptr);
}

}  // namespace
}  // namespace mox::testing
