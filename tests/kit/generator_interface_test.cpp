// The generator interface: its defaults while nothing is installed, and an
// installed entry taking the calls.
#include "compiler/kit/generator_interface.h"

#include <string>
#include <vector>

#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/trees/packed_attrs.h"
#include "grammar_lib/compile/scanner_hooks.h"
#include "grammar_lib/compile/status_hook.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/trees/tree_access.h"
#include "tests/kit/kit_runner.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

// Calls the generator entries inside runner processes and checks their answers, output, debug text
// and aborts, first with the defaults and then with recording functions installed through
// Generators(). The installed entries and status hooks outlive a single run, so the fixture resets
// both before and after each test. Recorders append to two globals, status_lines and calls; the
// fixture clears the first, and the tests that use the second clear it themselves.
std::vector<std::string> status_lines;

// Copies by length, not up to a terminator, and records a null text as an empty line.
void RecordStatus(Ref<Str> text) {
  status_lines.emplace_back(text ? std::string(text->Chars(), static_cast<size_t>(text->Length())) : "");
}

class GeneratorInterfaceTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ResetGenerators();
    status_lines.clear();
    StatusHooks hooks;
    hooks.status_msg = &RecordStatus;
    InstallStatusHooks(hooks);
  }
  void TearDown() override {
    InstallStatusHooks(StatusHooks{});
    ResetGenerators();
    KitTest::TearDown();
  }

  // Wraps the text in quotes so that ReadTree reads a string node, whose value is the string id.
  // The tests call it inside a run, where the string table is in use.
  static int32_t Id(const char* text) { return treeint(ReadTree(std::string("\"") + text + "\"")); }
};

TEST_F(GeneratorInterfaceTest, TheQuietDefaultsAnswerTrueAndWriteNothing) {
  KitRun run = Run([] {
    int32_t name = Id("G");
    Ref<trees> type = ReadTree("ty[1]");
    Ref<trees> environment = ReadTree("&0(@1:0[ty[1]], -, -, -, lx(-, -))");
    Ref<trees> list = ReadTree("lx(-, -)");
    // Tracing is switched on so that the empty debug text expected below shows these defaults
    // write no trace at all, not merely that tracing was off.
    Debugging = 1;
    bool ok = ntstartoutput(name) && ntglobalname(name, std::move(type), nullptr) && ntShowCallTree(std::move(environment)) &&
              ntcheckntcalls(nullptr, 9, std::move(list));
    Debugging = 0;
    return ok;
  });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.debug, "");
  EXPECT_EQ(run.nt_depth, 0);
}

TEST_F(GeneratorInterfaceTest, TheLibraryAndTheTreeAreOnlyTraced) {
  KitRun quiet = Run([] { return ntdolibrary(nullptr) && ntTreeSee(17, ReadTree("lx(-, -)")); });
  EXPECT_TRUE(quiet.result);
  EXPECT_EQ(quiet.debug, "");

  KitRun traced = Run([] {
    Debugging = 1;
    bool ok = ntdolibrary(nullptr) && ntTreeSee(17, ReadTree("lx(-, -)"));
    Debugging = 0;
    return ok;
  });
  EXPECT_TRUE(traced.result);
  EXPECT_EQ(traced.output, "");
  EXPECT_NE(traced.debug.find("+dolibrary"), std::string::npos) << traced.debug;
  EXPECT_NE(traced.debug.find("-dolibrary true"), std::string::npos) << traced.debug;
  EXPECT_NE(traced.debug.find("+TreeSee 17"), std::string::npos) << traced.debug;
  EXPECT_NE(traced.debug.find("-TreeSee true"), std::string::npos) << traced.debug;
}

TEST_F(GeneratorInterfaceTest, ProgressShowsTheRuleLineOnTheStatusLine) {
  KitRun run = Run([] {
    // The line number sits above the low 12 bits: 7 << 12 | 3 is 28675, and shifting it right by
    // 12 gives the 7 shown in the status line.
    TokenStart = 7 << 12 | 3;
    return ntProgress(0, Id("expr")) && ntProgress(-1, 0) && ntProgress(5, 0);
  });
  EXPECT_TRUE(run.result);
  // Exactly one line is expected from three calls: the ones with modes -1 and 5 answer true but
  // show nothing.
  EXPECT_EQ(status_lines, std::vector<std::string>{"Ln# 7  expr"});
  EXPECT_EQ(run.output, "") << "the generated file is unchanged";
}

TEST_F(GeneratorInterfaceTest, FinishOutputEndsTheFileAndChecksTheGoalsName) {
  KitRun same = Run([] { return ntfinishoutput(Id("G"), Id("G")); });
  EXPECT_TRUE(same.result);
  EXPECT_EQ(same.output, ".\n");

  KitRun other = Run([] { return ntfinishoutput(Id("G"), Id("H")); });
  EXPECT_FALSE(other.returned);
  EXPECT_EQ(other.abort_message, "Goal name mismatch");
  // The closing ".\n" is written even when the names differ, so the abort message follows it in
  // the output.
  EXPECT_EQ(other.output.substr(0, 2), ".\n");
  EXPECT_TRUE(other.output.ends_with("\nGoal name mismatch")) << other.output;
}

TEST_F(GeneratorInterfaceTest, OopsFailDumpsTheTreeAtLevelTwoAndAborts) {
  KitRun run = Run([] {
    ntOopsFail(14, ReadTree("nt[\"r\"](-, sl[3])"));
    // Needed only to give the lambda its bool result; ntOopsFail aborts before control gets here.
    return true;
  });
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "OopsFail !14");
  EXPECT_TRUE(run.output.ends_with("\nOopsFail !14")) << run.output;
  EXPECT_NE(run.debug.find("+TreeSee 0"), std::string::npos) << run.debug;
  EXPECT_EQ(Debugging, 2) << "the trace stays at level 2";
  EXPECT_EQ(run.debug.find("-OopsFail"), std::string::npos) << "no exit trace";
}

// Each case reads an environment tree and expects a goal name. In the first, nt "a" lies inside nt
// "b" and is the one named; an nc entry or an empty list gives 0. A root that is not an & node
// makes the call fail.
TEST_F(GeneratorInterfaceTest, BuildScannerNamesTheOldestRuleDefined) {
  struct Case {
    const char* environment;
    bool result;
    const char* goal;  // the name given, "" for 0
  } cases[] = {
      {"&0(@1:0[ty[1]], -, -, -, lx(nt[\"b\"](tr(nt[\"a\"](-, -)), -), -))", true, "a"},
      {"&0(@1:0[ty[1]], -, -, -, lx(nc[\"a\"](tr(-)), -))", true, ""},
      {"&0(@1:0[ty[1]], -, -, -, lx(-, -))", true, ""},
      {"lx(-, -)", false, "untouched"},
  };
  for (const Case& c : cases) {
    int32_t states = -5, width = -5, goal = -5;
    KitRun run = Run([&] {
      LocalInt a, b, name;
      // The preset -5 tells a box that was written with 0 from one left alone.
      a.value = b.value = name.value = -5;
      bool ok = ntbuildscanner(3, Id("G"), ReadTree(c.environment), &a, &b, &name);
      states = a.value;
      width = b.value;
      goal = name.value;
      // The failing case returns the bare answer; the others also compare the goal here, because
      // Id needs the string table of the run.
      if (std::string(c.goal) == "untouched") return ok;
      return ok && goal == (*c.goal == 0 ? 0 : Id(c.goal));
    });
    EXPECT_EQ(run.result, c.result) << c.environment;
    EXPECT_EQ(run.output, "") << c.environment;
    if (c.result) {
      EXPECT_EQ(states, 0) << c.environment;
      EXPECT_EQ(width, 0) << c.environment;
    } else {
      EXPECT_EQ(states, -5);
      EXPECT_EQ(goal, -5) << "boxes are written only on success";
    }
  }
}

std::vector<std::string> calls;
// Answers false where the default answers true, so the result shows whose answer came through.
bool RecordProgress(int32_t mode, int32_t value) {
  calls.push_back("Progress " + std::to_string(mode) + " " + std::to_string(value));
  return false;
}
void RecordOopsFail(int32_t code, Ref<trees>) { calls.push_back("OopsFail " + std::to_string(code)); }

TEST_F(GeneratorInterfaceTest, AnInstalledEntryTakesTheCallsUntilTheDefaultsAreBack) {
  calls.clear();
  Generators().ntProgress = &RecordProgress;
  KitRun installed = Run([] { return ntProgress(12, 5); });
  EXPECT_FALSE(installed.result) << "the entry's answer";
  EXPECT_EQ(calls, std::vector<std::string>{"Progress 12 5"});

  ResetGenerators();
  KitRun reset = Run([] { return ntProgress(12, 5); });
  EXPECT_TRUE(reset.result);
  EXPECT_EQ(calls.size(), 1u);
}

// The installed entry returns normally, yet the run must still abort with the standard message: an
// entry cannot turn the failure into a return.
TEST_F(GeneratorInterfaceTest, AnOopsFailEntryThatComesBackIsFollowedByTheReport) {
  calls.clear();
  Generators().ntOopsFail = &RecordOopsFail;
  KitRun run = Run([] {
    ntOopsFail(2, nullptr);
    return true;
  });
  EXPECT_EQ(calls, std::vector<std::string>{"OopsFail 2"});
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "OopsFail !2");
}

}  // namespace
}  // namespace mox::testing
