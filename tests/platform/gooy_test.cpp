#include "runtime/platform/gooy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "runtime/platform/alert.h"
#include "runtime/platform/do_win_event.h"

namespace mox::testing {
namespace {

constexpr int32_t kEcho = 2100;        // answers value * 2 + data1
constexpr int32_t kNoEntry = 2101;     // nothing in the table
constexpr int32_t kChoiceLater = 2102; // posted by the popup stand-in: the choice comes in

std::atomic<bool> echo_on_gui{false};
void Echo(int32_t, Event* record) {
  echo_on_gui = host::IsDisplayThread();
  record->value = record->value * 2 + record->data1;
}

std::mutex seen_mu;
std::vector<std::pair<int32_t, int32_t>> seen_posts;  // what and value of each 2133 handled
void RecordPost(int32_t, Event* record) {
  std::lock_guard<std::mutex> lock(seen_mu);
  seen_posts.emplace_back(record->what, record->value);
}

// A popup that opens and answers later, as the window system's popup does:
// the choice arrives with a message the GUI thread takes afterwards (a record
// of its own: the requester's belongs to the requester once it is answered).
Event choice_message;
void OpenPopup(int32_t, Event* record) {
  record->value = kNoAnswerYet;
  SetPendingPopup(record);
  host::PostMessage(MainWindowHandle(), kChoiceLater, 0, reinterpret_cast<host::LParam>(&choice_message));
}
void ChoiceComesIn(int32_t, Event*) {
  Event* popup = PendingPopup();
  popup->value = 7;
  SetPendingPopup(nullptr);
}
void AnswerPopupAtOnce(int32_t, Event* record) { record->value = 3; }

std::atomic<int32_t> popup_waits{0};
void CountPopupWait(int32_t, Event*) { ++popup_waits; }

class GooyTest : public GuiTest, public ::testing::WithParamInterface<Asker> {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    SetGuiRequestHandler(kEcho, &Echo);
    SetGuiRequestHandler(kRequestPickDrag, &RecordPost);
    SetGuiRequestHandler(kChoiceLater, &ChoiceComesIn);
    seen_posts.clear();
    popup_waits = 0;
  }
  void TearDown() override {
    for (int32_t request : {kEcho, kRequestPickDrag, kChoiceLater, kRequestPopup, kRequestPopupWait}) {
      SetGuiRequestHandler(request, nullptr);
    }
    GuiTest::TearDown();
  }
};

struct RequestCase {
  int32_t request;
  int32_t value;
  int32_t data1;
  int32_t answer;
  bool handled;  // an entry ran
};

// The GUI thread runs the executor itself and gets the answer a worker gets.
TEST_P(GooyTest, TheAnswerIsTheValueWordTheExecutorLeaves) {
  const RequestCase cases[] = {
      {kEcho, 5, 3, 13, true},
      {kNoEntry, 9, 0, 9, false},  // nothing to do: the value given comes back
      {2049, -4, 0, -4, false},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.request);
    echo_on_gui = false;
    bool handled = !c.handled;
    EXPECT_EQ(On(GetParam(), [&] { return Gooy(c.request, FourCC("Test"), c.value, c.data1, 0, &handled); }),
              c.answer);
    EXPECT_EQ(handled, c.handled);
    EXPECT_EQ(echo_on_gui.load(), c.request == kEcho);
  }
}

TEST_P(GooyTest, RequestLinesOnlyWithTheirSwitchOn) {
  EXPECT_EQ(On(GetParam(), [] { return Gooy(kEcho, FourCC("Echo"), 5, 3, 0); }), 13);
  EXPECT_EQ(log_.LinesStartingWith("-->Gooy").size(), 0u);
  EXPECT_EQ(log_.LinesStartingWith("<--Goox").size(), 0u);

  // Exactly one line of each per request sent; an alert of a worker is one
  // (the GUI thread shows its alerts without a request).
  SetRequestLogSwitch(true);
  Script("Cancel compile?=yes");
  On(GetParam(), [] {
    Gooy(kEcho, FourCC("Echo"), 5, 3, 0);
    return Alert(S("Cancel compile?"), kKindQuestion, 0x43);
  });
  std::vector<std::string> expected = {"-->Gooy Sys! 2100, 'Echo' 5 3 0", "<--Goox Sys! 13"};
  if (GetParam() == Asker::kWorker) {
    expected = {"-->Gooy Wrkr 2100, 'Echo' 5 3 0", "<--Goox Wrkr 13", "-->Gooy Wrkr 2076, 'MsBx' 'Qstn' 0 67",
                "<--Goox Wrkr 4"};
  }
  std::vector<std::string> lines;
  for (const std::string& line : log_.Lines()) {
    if (line.rfind("-->Gooy", 0) == 0 || line.rfind("<--Goox", 0) == 0) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), expected.size());
  const std::regex stamp(" -- [0-9][0-9]:[0-9][0-9]\\.[0-9]$");
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].substr(0, expected[i].size()), expected[i]);
    EXPECT_TRUE(std::regex_search(lines[i], stamp)) << lines[i];
  }

  // A posted request writes its request line only.
  log_.Clear();
  On(GetParam(), [] { return Gooy(kRequestPickDrag, FourCC("PkDn"), 1, 0, 0); });
  host::PumpPendingMessages();
  EXPECT_EQ(log_.LinesStartingWith("-->Gooy").size(), 1u);
  EXPECT_EQ(log_.LinesStartingWith("<--Goox").size(), 0u);
}

TEST_P(GooyTest, APopupRequestWaitsForItsChoice) {
  SetGuiRequestHandler(kRequestPopup, &OpenPopup);
  EXPECT_EQ(On(GetParam(), [] { return Gooy(kRequestPopup, FourCC("PopM"), 0, 0, 0); }), 7);
  EXPECT_EQ(PendingPopup(), nullptr);

  // Answered at once: no waiting round.
  SetGuiRequestHandler(kRequestPopup, &AnswerPopupAtOnce);
  SetGuiRequestHandler(kRequestPopupWait, &CountPopupWait);
  EXPECT_EQ(On(GetParam(), [] { return Gooy(kRequestPopup, FourCC("PopM"), 0, 0, 0); }), 3);
  EXPECT_EQ(popup_waits.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Requests, GooyTest, ::testing::Values(Asker::kGuiThread, Asker::kWorker), AskerName);

// A popup whose choice comes 300 ms later: the worker's waiting requests
// (2075) follow the GUI thread's rounds (its ticks while idle) instead of
// following each other at once.
std::chrono::steady_clock::time_point choice_at;
void OpenPopupForAWhile(int32_t, Event* record) {
  choice_at = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  record->value = kNoAnswerYet;
  SetPendingPopup(record);
}
void CountAndChooseInTime(int32_t, Event*) {
  ++popup_waits;
  Event* popup = PendingPopup();
  if (popup == nullptr || std::chrono::steady_clock::now() < choice_at) return;
  popup->value = 5;
  SetPendingPopup(nullptr);
}

TEST_F(GooyTest, AWorkersPopupWaitWaitsForTheGuiThreadsRounds) {
  SetGuiRequestHandler(kRequestPopup, &OpenPopupForAWhile);
  SetGuiRequestHandler(kRequestPopupWait, &CountAndChooseInTime);
  EXPECT_EQ(OnWorker([] { return Gooy(kRequestPopup, FourCC("PopM"), 0, 0, 0); }), 5);
  EXPECT_GE(popup_waits.load(), 2);
  EXPECT_LE(popup_waits.load(), 40);  // some per tick, not thousands a second
}

// 2133 is posted with the one static record and answers at once: two posts
// before the GUI thread gets to them are both handled with the second's words.
TEST_F(GooyTest, PostedRequestsShareOneRecord) {
  EXPECT_EQ(Gooy(kRequestPickDrag, FourCC("PkDn"), 1, 0, 0), 0);
  EXPECT_EQ(Gooy(kRequestPickDrag, FourCC("PkD2"), 2, 0, 0), 0);
  EXPECT_TRUE(seen_posts.empty());
  host::PumpPendingMessages();
  EXPECT_EQ(seen_posts, (std::vector<std::pair<int32_t, int32_t>>{{FourCC("PkD2"), 2}, {FourCC("PkD2"), 2}}));
}

TEST_F(GooyTest, WithoutAMainWindowNothingTakesTheRequest) {
  host::StopDisplay();
  bool handled = true;
  EXPECT_EQ(OnWorker([&] { return Gooy(kEcho, FourCC("Echo"), 5, 3, 0, &handled); }), 5);
  EXPECT_FALSE(handled);
  handled = true;
  EXPECT_EQ(OnWorker([&] { return Gooy(kRequestPickDrag, FourCC("PkDn"), 1, 0, 0, &handled); }), 0);
  EXPECT_FALSE(handled);
  EXPECT_EQ(MainWindowHandle(), 0);
}

// The main window passes 2049..2146 to the executor and nothing else.
TEST_F(GooyTest, TheMainWindowPassesRequestNumbersOnly) {
  SetGuiRequestHandler(2049, &Echo);
  SetGuiRequestHandler(2146, &Echo);
  for (uint32_t message : {2048u, 2049u, 2100u, 2146u, 2147u}) {
    Event record;
    record.value = 5;
    record.data1 = 1;
    host::SendMessage(MainWindowHandle(), message, 0, reinterpret_cast<host::LParam>(&record));
    bool request = message >= 2049 && message <= 2146;
    EXPECT_EQ(record.state, request ? kEventSyncTaken : 0) << message;
    EXPECT_EQ(record.value, request ? 11 : 5) << message;
  }
  SetGuiRequestHandler(2049, nullptr);
  SetGuiRequestHandler(2146, nullptr);
}

TEST(GuiRequestTable, OnlyRequestNumbersHaveEntries) {
  EXPECT_FALSE(SetGuiRequestHandler(2048, &Echo));
  EXPECT_FALSE(SetGuiRequestHandler(2147, &Echo));
  Event record;
  record.value = 5;
  EXPECT_EQ(Do_WinEvent(2048, &record), 0);
  EXPECT_EQ(record.value, 5);
  EXPECT_EQ(record.state, 0);  // not taken
}

}  // namespace
}  // namespace mox::testing
