// The debug-log lines of the process layer, and the per-process words that
// the trace and the result code live in.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "process_test_support.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/err_code.h"
#include "runtime/objects/int32.h"
#include "runtime/trace/lock_trace.h"
#include "runtime/processes/modal_level.h"
#include "runtime/processes/pending_exchange.h"
#include "runtime/processes/process_events.h"
#include "runtime/hooks/window_hooks.h"
#include "string_test_support.h"

namespace mox {
namespace {

constexpr int32_t kThisModule = kModRuntime;

using testing::IdleProcess;
using testing::S;
using testing::StartTestProcess;
using testing::UniqueName;

// Shared by Record and the fixture's tests. SetUp empties it, so each test counts from zero, and a
// test may clear it again to drop the lines of its own preparation.
std::vector<std::string> lines;
void Record(Ref<Str> line) { lines.push_back(testing::Text(line)); }

// Both hooks below return this one word, so a test switches log modes by plain assignment.
int32_t flag_word = 0;
int32_t ReadFlags(int32_t) { return flag_word; }
int32_t FlagWord() { return flag_word; }

// The log is open (its lines recorded) and the system flag word reads as set.
class ProcessLog : public ::testing::Test {
 protected:
  void SetUp() override {
    lines.clear();
    flag_word = 0;
    InstallWindowHooks({&ReadFlags, nullptr, nullptr, &FlagWord});
    SetDebugLogHandler(&Record);
  }
  // The handler and the hooks are global, so they are removed here; otherwise later tests would go
  // on logging into lines.
  void TearDown() override {
    SetDebugLogHandler(nullptr);
    InstallWindowHooks({});
  }
  // The lines that start with the text.
  static std::vector<std::string> Starting(const std::string& head) {
    std::vector<std::string> got;
    for (const std::string& l : lines) {
      // With position 0, rfind tries only the start of the line, which makes this a prefix test
      // and not a search.
      if (l.rfind(head, 0) == 0) got.push_back(l);
    }
    return got;
  }
};

TEST_F(ProcessLog, StartProcessLogsTheNewProcessAndItsThread) {
  IdleProcess p("Logged", FourCC("Lg01"));
  std::string name = testing::Text(p.get()->name);
  std::vector<std::string> made = Starting("*** NEW ");
  ASSERT_EQ(made.size(), 1u);
  // regex_match must cover the whole line. The name goes into the pattern unescaped, which works
  // because UniqueName adds only a # and digits to a plain base.
  EXPECT_TRUE(std::regex_match(made[0], std::regex("\\*\\*\\* NEW " + name + " = Lg01 -- [0-9]{2}:[0-9]{2}\\.[0-9]")))
      << made[0];
  EXPECT_EQ(Starting("  = "), std::vector<std::string>{"  = Lg01 " + std::to_string(p.get()->thread_id.load())});
}

TEST_F(ProcessLog, PostsAreLoggedWithTheSendersCheckpointsUnlessQuiet) {
  IdleProcess p("Posted", FourCC("Lg02"));
  Event e;
  e.what = FourCC("Hi! ");
  e.value = 5;
  e.data1 = 6;
  e.data2 = 7;
  // Drops what the start of the process logged, so that the size checks below count only posts.
  lines.clear();
  {
    // The checkpoint lives for this block only, long enough to appear in the trace part of the
    // posted line.
    Checkpoints cp("Sender", MOX_HERE);
    SendProcEvent(&e, p.get(), nullptr, 0);
  }
  ASSERT_EQ(lines.size(), 1u);
  // One logged string holds both rows, with the line break inside it, so the count above is 1. The
  // three numbers are value, data1 and data2.
  EXPECT_EQ(lines[0].rfind("--Post 'Sys!' > 'Lg02'  'Hi! ', 5, 6, 7\n  -- ", 0), 0u) << lines[0];
  // The sender's top four checkpoints, SendProcEvent's own last with the time.
  EXPECT_TRUE(std::regex_search(
      lines[0], std::regex("\n  -- .* Sender   1\\+[0-9]+ SendProc 1\\+[0-9]+ -- [0-9]{2}:[0-9]{2}\\.[0-9]$")))
      << lines[0];
  flag_word = 8;  // bit 3: event lines are quiet
  SendProcEvent(&e, p.get(), nullptr, 0);
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(ProcessLog, TakenEventsAreLoggedWhenVerboseOrModal) {
  IdleProcess p("Taker", FourCC("Lg03"));
  Event e, rec;
  e.what = FourCC("Tick");
  flag_word = 8;
  SendProcEvent(&e, p.get(), nullptr, 0);
  ASSERT_EQ(NextEvent(&rec, p.get()), 1);
  EXPECT_TRUE(Starting("--GetEv").empty());
  // Bit 20 brings the line for taken events back although bit 3 is still set.
  flag_word = 8 | 1 << 20;  // the verbose log
  SendProcEvent(&e, p.get(), nullptr, 0);
  ASSERT_EQ(NextEvent(&rec, p.get()), 1);
  std::vector<std::string> taken = Starting("--GetEv");
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_TRUE(std::regex_match(taken[0], std::regex("--GetEv 'Lg03' < 'Sys!' 'Tick' 0, 0, 0 -- 0\\+0 #0 -- .*")))
      << taken[0];
  flag_word = 8;
  ASSERT_EQ(SetModalLevel(77, 1, p.get()), 1);  // the process awaits level 2
  EXPECT_TRUE(std::regex_match(Starting(" (PndEx) ").at(0), std::regex(" \\(PndEx\\) 77 'Lg03' 1 #0 -- .*")));
  SendProcEvent(&e, p.get(), nullptr, 0);
  ASSERT_EQ(NextEvent(&rec, p.get()), 1);
  taken = Starting("--GetEv");
  // Nothing cleared the lines since the verbose step, so its entry is still at index 0 and the
  // modal one is at index 1.
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[1].rfind("--GetEv 'Lg03' < 'Sys!' 'Tick' 0, 0, 0 -- 0+2 #1", 0), 0u) << taken[1];
  p.get()->awaited_level.store(1);
  Clean_Unpend(p.get());  // back to level 0
  EXPECT_EQ(ModalLevel(), 0);
}

TEST_F(ProcessLog, LockTraceAndCodeLines) {
  // 1000 is 0x3E8 and is logged as four hex digits, 03E8; the code at the end is that of the
  // calling process.
  LockTraceLog(S("Lk "), 3, 1000);
  LogWithCode(S("Here"));
  EXPECT_EQ(lines, (std::vector<std::string>{"Lk 3 03E8 Sys!", "Here Sys!"}));
  SetDebugLogHandler(nullptr);
  LockTraceLog(S("Lk "), 3, 1000);  // closed: nothing
  EXPECT_EQ(lines.size(), 2u);
}

TEST(ProcessWords, TheTraceAndTheResultCodeLiveInTheProcessRecord) {
  int32_t depth = 0, code = 0;
  // The body writes depth and code on its own thread; they are read only after Join, so plain
  // integers are enough.
  ProcessRec* p = StartTestProcess(UniqueName("Words"), [&](ProcessRec* self) {
    Checkpoints cp("Body", MOX_HERE);
    SetErrCode(-255);
    // The low 20 bits of the first trace word hold the depth, 1 with the single checkpoint open
    // here; -1 would mean that the process has no trace.
    depth = self->trace == nullptr ? -1 : self->trace->Data()[0] & 0xFFFFF;
    code = self->result_code;
  });
  testing::Join(p);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(code, -255);
  EXPECT_NE(testing::BindSystemProcess()->result_code, -255);
}

}  // namespace
}  // namespace mox
