// The services of generated grammar code: the back end of an import name,
// progress on the status line, phase logging, the date and time, the small
// helpers, the statistics and the library reset.
#include <string>

#include "compile_test_support.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/compile/compile_services.h"
#include "grammar_lib/compile/magic_import.h"
#include "grammar_lib/compile/module_init.h"
#include "grammar_lib/compile/poll_hooks.h"
#include "grammar_lib/compile/stats_report.h"
#include "grammar_lib/compile/status_hook.h"
#include "host/system/clock.h"

namespace mox::testing {
namespace {

std::vector<std::string> status_lines;
// A null text is recorded as an empty line, so that the call still counts.
void RecordStatus(Ref<Str> text) { status_lines.emplace_back(text ? text->Chars() : ""); }

int32_t held_state = 0x10000000;
int32_t HeldKeys() { return held_state; }

class CompileServices : public CompileTest {
 protected:
  void SetUp() override {
    CompileTest::SetUp();
    status_lines.clear();
    held_state = 0x10000000;
    InstallStatusHooks({.status_msg = &RecordStatus});
    InstallPollHooks({.system_state = &HeldKeys});
    // These tests mostly run without MoxBegin, and Id needs the string table to be ready.
    ASSERT_TRUE(InitStrings());
  }
  void TearDown() override {
    InstallStatusHooks({});
    InstallPollHooks({});
    host::UseRealClock();
    CompileTest::TearDown();
  }

  // Enters the text in the string table as generated code does: clear the buffer, add the
  // characters one by one, then ask for the index, which comes back through the box.
  static int32_t Id(const std::string& text) {
    __int__ id{kStackRecord};
    fninitbl();
    for (char c : text) fnaddtbl(c);
    fnstrindex(0, 2, &id);
    return id.value;
  }
};

TEST_F(CompileServices, TheBackEndOfAnImportName) {
  // Names listed here extend the built-in ones and are matched without regard to case, so MyLang
  // finds 5 and other finds 6. A name has to match whole: lang is not taken for mylang and gets 9,
  // as an unknown name does.
  SetReg("MOXnames", "5 mylang\n6 Other\n7 last");
  struct Case {
    const char* name;
    int32_t code;
  } cases[] = {
      {"mox2v2scan", 1}, {"Vell68x", 2}, {"Vell2Cpp", 3}, {"V2Cstuff", 3}, {"VELL86abc", 4},
      {"MyLang", 5},     {"other", 6},   {"last", 9},     {"unknown", 9}, {"lang", 9},
  };
  for (const Case& c : cases) {
    __int__ box{kStackRecord};
    EXPECT_TRUE(fnmagicimp(Id(c.name), &box));
    EXPECT_EQ(box.value, c.code) << c.name;
    EXPECT_EQ(BackEndCodeValue, c.code);
    EXPECT_STREQ(LastImportName->Chars(), c.name);
  }
  __int__ box{kStackRecord};
  // An id without text is no failure: the call succeeds with code 0 and clears the name kept from
  // the last row.
  EXPECT_TRUE(fnmagicimp(31, &box));
  EXPECT_EQ(box.value, 0) << "no text";
  EXPECT_EQ(LastImportName.get(), nullptr);
}

TEST_F(CompileServices, ProgressAtMostOnceAMinuteOrSecondUnlessForced) {
  // The clock stands still at 9:05:03 until the test advances it, so the limits can be checked
  // exactly.
  host::UseVirtualClock({2014, 6, 6, 5, 9, 5, 3, 0});
  fnpacify(0, 12, 0);
  // Dropped, since 12 was shown in the same minute. The forced call below gets through, and its
  // non-zero last argument is added to the line as "14 4".
  fnpacify(0, 13, 4);
  EXPECT_EQ(status_lines, std::vector<std::string>{"12"});
  fnpacify(1, 14, 4);
  EXPECT_EQ(status_lines.back(), "14 4");
  EXPECT_TRUE(Has(Log(), "{14 4 9:05:03}")) << Log();
  host::AdvanceVirtualClock(60000);
  fnpacify(0, 15, 0);
  EXPECT_EQ(status_lines.back(), "15");

  status_lines.clear();
  int32_t id = Id("rule");
  fnmonitor(0, 3, id);
  fnmonitor(0, 4, id);
  // fnmonitor is limited by the second: 3 is shown, 4 is dropped, and 1000 ms later 5 is shown.
  host::AdvanceVirtualClock(1000);
  fnmonitor(0, 5, id);
  EXPECT_EQ(status_lines, (std::vector<std::string>{"3 rule", "5 rule"}));
}

TEST_F(CompileServices, PhaseLogging) {
  // 1003 stands for phase 3 with the noisy scan. Phase 1 passes without effect; phase 3 splits the
  // number, leaving LogPhase at 3 and NoisyScan at 1, and the next phase stops the log.
  LogPhase = 1003;
  fnphasedlog(1);
  EXPECT_EQ(Debugging, 0);
  fnphasedlog(3);
  EXPECT_EQ(NoisyScan, 1);
  EXPECT_EQ(LogPhase, 3);
  EXPECT_EQ(Debugging, 2);
  EXPECT_TRUE(Has(Log(), "*NoisyScan*  ** Starting phaselog 3 ** ")) << Log();
  fnphasedlog(4);
  EXPECT_EQ(Debugging, 0);
  EXPECT_TRUE(Has(Log(), " ** Stopping phaselog ** "));
  LogPhase = -1;
  fnphasedlog(-5);
  EXPECT_EQ(LogPhase, -1) << "no keys held: not asked";
}

TEST_F(CompileServices, DateTimeAndSmallHelpers) {
  host::UseVirtualClock({2014, 6, 6, 5, 9, 5, 3, 0});
  __int__ date{kStackRecord};
  __int__ time{kStackRecord};
  EXPECT_TRUE(fndatetime(&date, &time));
  // The date is packed as yymmdd, here 140606, and the time as hhmmss, here 90503.
  EXPECT_EQ(date.value, 14 * 10000 + 6 * 100 + 6);
  EXPECT_EQ(time.value, 9 * 10000 + 5 * 100 + 3);
  // Null boxes are accepted here, whereas fnmin, fnmax, fnand and fncompileoption return false for
  // one.
  EXPECT_TRUE(fndatetime(nullptr, nullptr));

  __int__ box{kStackRecord};
  EXPECT_TRUE(fnmin(3, -4, &box));
  EXPECT_EQ(box.value, -4);
  EXPECT_TRUE(fnmax(3, -4, &box));
  EXPECT_EQ(box.value, 3);
  EXPECT_TRUE(fnand(6, 3, &box));
  EXPECT_EQ(box.value, 2);
  EXPECT_TRUE(fnlevel2(&box));
  EXPECT_EQ(box.value, 2);
  for (auto fn : {&fnmin, &fnmax, &fnand}) EXPECT_FALSE(fn(1, 2, nullptr));
  EXPECT_FALSE(fncompileoption(1, nullptr));
  Debugging = 1;
  EXPECT_TRUE(fncompileoption(-9, &box));
  EXPECT_EQ(box.value, 0);
  EXPECT_TRUE(Has(Log(), " ** compileopt #-9=0 ** "));
  // Sets six key bits; fnmodkeys passes on the low five, so 0x3F comes back as 31.
  held_state |= 0x3F;
  EXPECT_TRUE(fnmodkeys(&box));
  EXPECT_EQ(box.value, 31);
}

TEST_F(CompileServices, NearSubtreesWithTheBound) {
  Ref<trees> t = Node(5, Node(6, Int(1)));
  __bool__ near{kStackRecord};
  // Share gives the call a reference of its own, so t can be used again for the calls below.
  EXPECT_TRUE(fnnearsub(4, t.Share(), &near));
  EXPECT_EQ(NearSubBound, 4);
  // With both keys held the bound passed in is replaced by 0, and the answer is no.
  held_state |= 3;  // Caps Lock and Shift
  EXPECT_TRUE(fnnearsub(4, t.Share(), &near));
  EXPECT_EQ(NearSubBound, 0);
  EXPECT_EQ(near.value, 0);
  EXPECT_TRUE(fnnearsub(0, t.Share(), nullptr));
}

TEST_F(CompileServices, ACheckPointTurnsAPendingAbortIntoAnAbort) {
  Debugging = 7;
  EXPECT_TRUE(fntcheckpoint());
  EXPECT_EQ(Log(), "*tcheckpoint.");
  // Only stores the reason; the abort happens at the next service that looks for it, here
  // fntcheckpoint and further down fnmsgout.
  DeferAbortWith(MakeStr("** Memory Failed ** ):", 0, 0));
  EXPECT_THROW(fntcheckpoint(), host::ThreadEnd);
  DeferAbortWith(MakeStr("RunawayTrace", 0, 0));
  EXPECT_THROW(fnmsgout(), host::ThreadEnd);
  EXPECT_TRUE(Has(Log(), "* Aborting RunawayTrace\n"));
}

TEST_F(CompileServices, StatisticsRightAfterTheBeginAndWithTransitions) {
  Grammar("mox G:\n");
  ASSERT_EQ(MoxBegin(), 1);
  std::string stats = StatsReport()->Chars();
  EXPECT_TRUE(Has(stats, "-0=0Ki trees, Strs=0/30K, Chrs=0/128K, TreTop=0\n  Deep=0/9999, Sets=0/256K, Stk=0/151K, -0Kb, Trn==0"))
      << stats;
  // Until these tables exist the statistics show a plain Trn==0; afterwards they show used and
  // available entries, 1/2000 after the one transition added below.
  ASSERT_TRUE(NewTransTables());
  fnnothertran(1, 2, 0, 0);
  EnterEx(1);
  Debugging = 1;
  stats = StatsReport()->Chars();
  EXPECT_TRUE(Has(stats, "Deep=1/9999")) << stats;
  EXPECT_TRUE(Has(stats, "Trn==1/2000,0/8000\n  Pre-mortem logged\"")) << stats;
  MoxEnd();
}

TEST_F(CompileServices, TheResetLeavesTheTraceLevelsAndTheRunsCounts) {
  Debugging = 3;
  NoisyScan = 1;
  LogPhase = 4;
  CompileState = 2;
  EnterEx(8);
  DeferAbortWith(MakeStr("x", 0, 0));
  // Any non-zero position will do: the reset has to bring it to 0.
  SrcPos = 0x5005;
  int32_t polls = PollTotal;
  // The argument ends the marker line in the log, which tells one reset from another.
  ModuleInitialization(6);
  EXPECT_TRUE(Has(Log(), "--- 0 --- 0 --- 0 --- 0 --- 0 --- 6\n"));
  EXPECT_EQ(NtDepth, 0);
  EXPECT_EQ(DeferAbort, 0);
  EXPECT_EQ(SrcPos, 0);
  EXPECT_EQ(Debugging, 3);
  EXPECT_EQ(NoisyScan, 1);
  EXPECT_EQ(LogPhase, 4);
  EXPECT_EQ(CompileState, 2);
  EXPECT_EQ(PollTotal, polls) << "the polls of the run are not reset";
  // The state was set to 2 by hand with no compile open, so it is put back before the clean-up and
  // later tests see it.
  CompileState = 0;
}

}  // namespace
}  // namespace mox::testing
