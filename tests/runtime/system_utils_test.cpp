/*
 * Drives the window hooks, the flag setter, the sender test and the logging of a typed message,
 * with plain functions in place of a window system. The fakes are bare function pointers, so what
 * they see goes into file-level variables, which the tests clear before a call and compare after
 * it. Installed hooks and handlers outlive the test that set them, so each such test takes its own
 * out again, and the tests of the default answers depend on that.
 */
#include "runtime/files/system_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/hooks/ask_text_hook.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/hooks/window_hooks.h"
#include "runtime/text/word_helpers.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::S;
using testing::Text;

// The tests compare the whole vector, so the order and number of the hook's calls count as well as
// the codes.
std::vector<int32_t> flag_codes;
int32_t RecordFlag(int32_t code) {
  flag_codes.push_back(code);
  return 0;
}

// Fake window records: any block whose first word says 'Wind' is a top-level
// window at top 3, left -2.
struct FakeWindow {
  ObjectHeader header{FourCC("Wind"), 0, 0};
};
int32_t FakePos(const ObjectHeader*) { return PackPt(3, -2); }
const ObjectHeader* FakeAsWindow(const ObjectHeader* w) { return w->origin == FourCC("Wind") ? w : nullptr; }

// The window hooks installed for one test and removed after it.
class WindowHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flag_codes.clear();
    InstallWindowHooks({&RecordFlag, &FakePos, &FakeAsWindow, nullptr});
  }
  void TearDown() override { InstallWindowHooks({}); }
};

TEST_F(WindowHooksTest, SetFlagPairPublishesTheLevel) {
  // For levels 0 to 3, bit 1 picks 58 or 90 and bit 0 picks 57 or 89: level 2 sends 58, then 89.
  // Levels 4 and 7 send the low-bit code alone, leaving bit 26 as it was. Level -1 sends the pair
  // of level 1, not that of 3.
  struct Case {
    int32_t level;
    std::vector<int32_t> codes;  // 58/90 set/clear bit 26, 57/89 set/clear bit 25
  } cases[] = {
      {0, {90, 89}}, {1, {90, 57}}, {2, {58, 89}}, {3, {58, 57}}, {4, {89}}, {7, {57}}, {-1, {90, 57}},
  };
  for (const auto& c : cases) {
    flag_codes.clear();
    SetFlagPair(c.level);
    EXPECT_EQ(flag_codes, c.codes) << c.level;
  }
  flag_codes.clear();
  QuietResLog();
  EXPECT_EQ(flag_codes, std::vector<int32_t>{35});
}

TEST_F(WindowHooksTest, WindowsAndPositions) {
  FakeWindow window;
  ObjectHeader other{FourCC("Widg"), 0, 0};
  EXPECT_EQ(IsTopWindow(&window.header), 1);
  EXPECT_EQ(IsTopWindow(&other), 0);
  EXPECT_EQ(IsTopWindow(nullptr), 0);
  EXPECT_EQ(OffsetByWinPos(&window.header, PackPt(10, 1)), PackPt(13, -1));
  // The halves are added apart. As 16-bit values 0x7FFF + 0xFFFE is 0x17FFD; the carry must not
  // reach the other half, which stays 0 + 3.
  EXPECT_EQ(OffsetByWinPos(&window.header, PackPt(0, 0x7FFF)), PackPt(3, 0x7FFD));
  EXPECT_EQ(OffsetByWinPos(&window.header, PackPt(1, 1)), PackPt(4, -1));  // no carry out of the low half
  EXPECT_EQ(OffsetByWinPos(nullptr, PackPt(10, 1)), PackPt(10, 1));
}

TEST(SystemUtils, StandInsWithoutTheWindowSystem) {
  ObjectHeader window{FourCC("Wind"), 0, 0};
  // No fixture here, so no hook is installed: even a header marked 'Wind' is no window, and the
  // point comes back unchanged.
  EXPECT_EQ(IsTopWindow(&window), 0);
  EXPECT_EQ(OffsetByWinPos(&window, PackPt(5, 6)), PackPt(5, 6));
  EXPECT_EQ(ChangeSysFlag(35), 0);
  EXPECT_EQ(FromSysProcess(&window), 0);
}

// Reads the code straight out of the header's third word, so a bare header on the stack can stand
// for an event.
int32_t SenderIsWordTwo(const ObjectHeader* event) { return static_cast<int32_t>(event->nwords); }

TEST(SystemUtils, FromSysProcess) {
  SetSenderCodeHandler(&SenderIsWordTwo);
  ObjectHeader from_gui{0, 0, static_cast<uint32_t>(FourCC("Sys!"))};
  ObjectHeader from_app{0, 0, static_cast<uint32_t>(FourCC("MoxA"))};
  EXPECT_EQ(FromSysProcess(&from_gui), 1);
  EXPECT_EQ(FromSysProcess(&from_app), 0);
  // The handler dereferences its event, so null has to be answered before it is called.
  EXPECT_EQ(FromSysProcess(nullptr), 0);
  SetSenderCodeHandler(nullptr);
}

std::string asked_prompt;
std::vector<std::string> log_lines;
const char* answer_text = nullptr;
Ref<Str> Answer(Ref<Str> prompt, Ref<Str>, int32_t) {
  asked_prompt = Text(prompt);
  return MakeStr(answer_text, 0, 0);
}
void Capture(Ref<Str> line) { log_lines.push_back(Text(line)); }

TEST(SystemUtils, LogUserMessage) {
  const std::string arrow = "====================================================================>> ";
  SetAskTextHandler(&Answer);
  SetDebugLogHandler(&Capture);
  const std::string long_answer(74, 'x'), just_shorter(73, 'y');
  // The arrow loses (length + 6) rounded down to a multiple of 16 from its front: 10 characters
  // cut 16, and 73 cut 64.
  struct Case {
    const char* answer;
    std::string want;
  } cases[] = {
      {"hi", arrow + "hi"},                      // (2 + 6) rounded down to 16: the whole arrow
      {"0123456789", arrow.substr(16) + "0123456789"},
      {nullptr, arrow},
      {long_answer.c_str(), long_answer},        // 74 characters and more: no arrow
      {just_shorter.c_str(), arrow.substr(64) + just_shorter},
  };
  for (const auto& c : cases) {
    // This copy owns the bytes that answer_text points to, so it has to live until LogUserMessage
    // returns.
    std::string answer = c.answer != nullptr ? c.answer : "";
    answer_text = c.answer != nullptr ? answer.c_str() : nullptr;
    log_lines.clear();
    LogUserMessage();
    EXPECT_EQ(asked_prompt, "Message for log:");
    EXPECT_EQ(log_lines, std::vector<std::string>{c.want}) << answer;
  }
  SetAskTextHandler(nullptr);
  SetDebugLogHandler(nullptr);
}

TEST(SystemUtils, HookStandIns) {
  Ref<Str> answer = AskUserText(S("prompt"), S("default"), 0);
  EXPECT_EQ(Text(answer), "default");  // no dialog yet: the default text
  // Nothing to compare: the call just has to return with no handler set.
  WriteDebugLog(S("dropped while the log is closed"));
}

}  // namespace
}  // namespace mox
