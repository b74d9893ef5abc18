// Compile options, the start-up phase, the status window's place, the
// bounded log, the pre-mortem trace and the library file.
#include <string>

#include "compile_test_support.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/compile/library_file.h"
#include "grammar_lib/compile/poll_hooks.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "grammar_lib/compile/status_hook.h"
#include "runtime/hooks/ask_text_hook.h"
#include "runtime/hooks/window_hooks.h"

namespace mox::testing {
namespace {

// What HeldKeys reports as the polled state. 0x10000000 means no keys; tests add key bits to it, 6
// for Shift and Control or 8 for the application key, so 0x10000006 is the first pair held.
int32_t held_state = 0x10000000;
int32_t HeldKeys() { return held_state; }

// Null makes TypeAnswer return no string, which is how a cancelled question looks to the caller.
const char* typed_answer = nullptr;
std::vector<std::string> asked;
// Records prompt and default joined by a bar, so one comparison covers both, as in "Log which
// startup phase?|-1".
Ref<Str> TypeAnswer(Ref<Str> prompt, Ref<Str> default_text, int32_t) {
  asked.push_back(std::string(prompt->Chars()) + "|" + default_text->Chars());
  return typed_answer != nullptr ? MakeStr(typed_answer, 0, 0) : nullptr;
}

class CompileOptions : public CompileTest {
 protected:
  void SetUp() override {
    CompileTest::SetUp();
    held_state = 0x10000000;
    asked.clear();
    InstallPollHooks({.system_state = &HeldKeys});
    SetAskTextHandler(&TypeAnswer);
  }
  // The hooks and the two PreMo flags are global and would carry over into later tests, so they
  // are cleared before the base class cleans up.
  void TearDown() override {
    SetAskTextHandler(nullptr);
    InstallPollHooks({});
    InstallStatusHooks({});
    InstallWindowHooks({nullptr, nullptr, nullptr, nullptr});
    PreMoEnabled = 0;
    PreMoTracing = 0;
    CompileTest::TearDown();
  }
};

TEST_F(CompileOptions, OptionBitsAndRegistryOptions) {
  // With no option set, numbers from 0 up give 0. The negative ones below are looked up in the
  // registry instead, -3 under "Option-3".
  for (int32_t n : {0, 5, 15, 16, 100}) EXPECT_EQ(CompileOption(n), 0) << n;
  SetReg("Option-3", "7");
  SetReg("Option-4", "9");
  SetReg("Option-5", "11");
  EXPECT_EQ(CompileOption(-3), 7);
  EXPECT_EQ(CompileOption(-4), 9);
  // Changes both values after they were read: 7 and 9 below can only come from the two kept
  // results, while 8 or 10 would mean a new read.
  SetReg("Option-3", "8");
  SetReg("Option-4", "10");
  EXPECT_EQ(CompileOption(-3), 7) << "the last two are read once";
  EXPECT_EQ(CompileOption(-4), 9);
  // Pushes out -3 and leaves -4, so -4 still gives the old 9, while -3 is read again and gives the
  // new 8.
  EXPECT_EQ(CompileOption(-5), 11) << "a third evicts the older";
  EXPECT_EQ(CompileOption(-4), 9);
  EXPECT_EQ(CompileOption(-3), 8);
  EXPECT_EQ(CompileOption(-6), 0) << "absent";
}

TEST_F(CompileOptions, TheStartUpPhaseIsAskedWithShiftAndControlHeld) {
  // The answer carries two settings: the 1000 switches NoisyScan on and the remaining 3 becomes
  // LogPhase.
  typed_answer = "1003";
  SetLogPhase();
  EXPECT_TRUE(asked.empty()) << "no keys held";
  EXPECT_EQ(LogPhase, -1);
  held_state |= 6;
  SetLogPhase();
  EXPECT_EQ(asked, std::vector<std::string>{"Log which startup phase?|-1"});
  EXPECT_EQ(LogPhase, 3);
  EXPECT_EQ(NoisyScan, 1);
  EXPECT_NE(Log().find("*NoisyScan* "), std::string::npos);
  SetLogPhase();
  EXPECT_EQ(asked.size(), 1u) << "asked once a run";

  // Back to -1, the value for "not chosen yet"; with the 3 from above the question would not be
  // asked again.
  LogPhase = -1;
  // Phase 0 does not wait for a phase to begin: Debugging takes the value of PreMortemLevel at
  // once.
  typed_answer = "0";
  PreMortemLevel = 4;
  SetLogPhase();
  EXPECT_EQ(Debugging, 4) << "phase 0 traces from the start";

  LogPhase = -1;
  typed_answer = nullptr;
  SetLogPhase();
  // A cancelled question must not be read as 0, which would start the trace.
  EXPECT_EQ(LogPhase, -1) << "cancelled";
}

ObjectHeader status_window{};
// The last place handed to Move. 0 means that the window was not moved, so no row may expect a
// move to top 0, left 0.
int32_t moved_to = 0;
bool shown = true;
bool StatusShown() { return shown; }
const ObjectHeader* TheStatus() { return reinterpret_cast<const ObjectHeader*>(&status_window); }
const ObjectHeader* ItsWindow(const ObjectHeader*) { return &status_window; }
void Move(const ObjectHeader*, int32_t top_left) { moved_to = top_left; }
// A place is one number with the top in the high 16 bits and the left in the low 16: top 40, left
// 300 is 2621740.
int32_t PositionOf(const ObjectHeader*) { return 40 << 16 | 300; }

TEST_F(CompileOptions, TheStatusWindowsPlaceBetweenRuns) {
  shown = false;
  InstallStatusHooks({.shown = &StatusShown});
  // Argument 0 restores the saved place and 1 saves the present one. The number after StatWnLoc
  // tells where a restore stopped: 1 not shown, 2 no status object, 4 nothing saved, 5 top out of
  // range.
  StatWinLocn(0);
  EXPECT_NE(Log().find("StatWnLoc 1 = "), std::string::npos) << "not shown";
  shown = true;
  StatWinLocn(0);
  EXPECT_NE(Log().find("StatWnLoc 2 = "), std::string::npos) << "no status object";
  InstallStatusHooks({.shown = &StatusShown, .status_object = &TheStatus, .window_of = &ItsWindow, .move_window = &Move});
  InstallWindowHooks({.set_sys_flag = nullptr, .win_pos = &PositionOf, .as_window = nullptr, .sys_flag_word = nullptr});
  StatWinLocn(1);
  EXPECT_EQ(Reg("StatWin"), std::to_string(40 << 16 | 300));

  struct Case {
    int32_t top;
    int32_t left;
    bool moved;
    const char* log;  // null: nothing logged
  } cases[] = {
      {100, 200, true, nullptr},
      {100, 977, false, nullptr},   // left outside -1024..976
      {100, -1024, true, nullptr},
      {745, 200, false, "StatWnLoc 5 = "},  // top outside -16..744
      {-16, 0, true, nullptr},
  };
  for (const Case& c : cases) {
    // The mask keeps a negative left from overwriting the top: -1024 becomes 0xFC00, and with top
    // 100 the word is 0x0064FC00. The shift is done unsigned because the top can be negative as
    // well.
    SetReg("StatWin", std::to_string(static_cast<int32_t>(static_cast<uint32_t>(c.top) << 16 | (c.left & 0xFFFF))));
    moved_to = 0;
    ClearDebugChannel();
    StatWinLocn(0);
    EXPECT_EQ(moved_to != 0, c.moved) << c.top << "," << c.left;
    if (c.log != nullptr) {
      EXPECT_NE(Log().find(c.log), std::string::npos) << Log();
    } else {
      EXPECT_EQ(Log().find("StatWnLoc"), std::string::npos) << c.top << "," << c.left;
    }
  }
  SetReg("StatWin", "");
  StatWinLocn(0);
  EXPECT_NE(Log().find("StatWnLoc 4 = "), std::string::npos) << "nothing saved";
  held_state |= 8;
  // A place that would be accepted, so that only the held key can be what prevents the move.
  SetReg("StatWin", std::to_string(100 << 16 | 200));
  moved_to = 0;
  StatWinLocn(0);
  EXPECT_EQ(moved_to, 0) << "the application key keeps the window where it is";
}

TEST_F(CompileOptions, TheBoundedLogEndsTheProcess) {
  int32_t errors = ErrorCount;
  EXPECT_EQ(LogError(MakeStr("e1", 0, 0)), 1);
  EXPECT_EQ(ErrorCount, errors + 1);
  int32_t kept = LogLineCount;
  // Starts just below the limit instead of writing thousands of lines: the next call makes the
  // count 44443 and returns, the one after reaches 44444, writes its line and the marker, and ends
  // the thread.
  LogLineCount = 44442;
  LimitedLog(MakeStr("line 44443", 0, 0));
  EXPECT_THROW(LimitedLog(MakeStr("line 44444", 0, 0)), host::ThreadEnd);
  EXPECT_NE(Log().find("line 44444\n#### RunAway Log ####\n"), std::string::npos) << Log();
  // The count belongs to the whole run; left at the limit it would end a later test at its first
  // bounded line.
  LogLineCount = kept;
}

TEST_F(CompileOptions, ThePreMortemTraceStartsAtTheCheckpointADeadRunLeft) {
  EXPECT_EQ(PreMoCheckPoint(5), 1);
  EXPECT_EQ(Reg("PreMoTrig"), "") << "off: nothing happens";
  PreMoEnabled = 1;
  Ref<Str> grammar = MakeStr("mox G: end G.", 0, 0);
  // With no trigger saved, this arms the recording: PreMoText holds the prefix made from the
  // grammar, and each checkpoint stores that prefix followed by its own number.
  PreMoStartChek(grammar.get());
  ASSERT_NE(PreMoText(), nullptr);
  std::string armed = PreMoText()->Chars();
  EXPECT_EQ(armed.size(), 11u) << "the checksum in 8 hex digits and a blank: " << armed;
  PreMoCheckPoint(500);
  EXPECT_EQ(Reg("PreMoTrig"), armed + "500") << "the last checkpoint passed";

  // The next run on the same input traces from that checkpoint on.
  ResetPreMortem();
  PreMoStartChek(grammar.get());
  EXPECT_EQ(PreMoTarget, 500);
  EXPECT_EQ(PreMoText(), nullptr);
  // One below the target leaves tracing off; reaching 500 switches it on and sets Debugging to 2,
  // and later checkpoints are logged with ++ instead of --.
  PreMoCheckPoint(499);
  EXPECT_EQ(PreMoTracing, 0);
  PreMoCheckPoint(500);
  EXPECT_EQ(PreMoTracing, 1);
  EXPECT_EQ(Debugging, 2);
  EXPECT_NE(Log().find("#@#@# PreMoChek 500 -- "), std::string::npos) << Log();
  PreMoCheckPoint(501);
  EXPECT_NE(Log().find("#@#@# PreMoChek 501 ++ "), std::string::npos);
  PreMoCheckPoint(0);
  EXPECT_EQ(Reg("PreMoTrig"), "") << "a clean end clears the trigger";
}

TEST_F(CompileOptions, TheLibraryFileGetsTheEndingOfItsForm) {
  // The only library file on disk, so a row whose path ends up anywhere else has to fall back to
  // the dialog.
  WriteText(folder_ / "lib.bml", "");
  struct Case {
    std::string stored;
    int32_t binary;
    std::string path;  // "": the dialog is asked (and cancelled)
  } cases[] = {
      {folder_ / "lib.TXT", 1, folder_ / "lib.bml"},  // corrected, and that file opens
      {folder_ / "LIB.TXT", 1, ""},                   // corrected to LIB.bml, which does not exist
      {folder_ / "lib.bml", 1, folder_ / "lib.bml"},  // right as it is
      {folder_ / "lib.bml", 0, ""},                   // the text form: lib.txt does not exist
      {"lb", 1, ""},                                  // too short to be a path
  };
  for (const Case& c : cases) {
    SetReg("LibryFile", c.stored);
    BinaryLibrary = c.binary;
    LibraryPath.Reset();
    dialog_answers = DialogAnswers{};
    // Returns 0 when a library was opened and 1 when none was. No dialog answer is queued in the
    // loop, so a row that asks ends as cancelled.
    int32_t result = GetLibryFile(0);
    if (c.path.empty()) {
      EXPECT_EQ(result, 1) << c.stored;
      EXPECT_EQ(dialog_answers.titles, std::vector<std::string>{"Use Libry file:"}) << c.stored;
    } else {
      EXPECT_EQ(result, 0) << c.stored;
      EXPECT_STREQ(LibraryPath->Chars(), c.path.c_str());
      EXPECT_EQ(Reg("LibryFile"), c.path) << "a corrected path is kept";
    }
  }
  BinaryLibrary = 1;
  // The last row stored "lb", so finding lib.bml under LibryFile afterwards shows that the
  // dialog's answer was saved.
  dialog_answers.paths.push_back(folder_ / "lib.bml");
  EXPECT_EQ(GetLibryFile(1), 0) << "no NewLibFile: the dialog";
  EXPECT_EQ(Reg("LibryFile"), folder_ / "lib.bml") << "a chosen file is kept for next time";
  LibraryPath.Reset();
}

}  // namespace
}  // namespace mox::testing
