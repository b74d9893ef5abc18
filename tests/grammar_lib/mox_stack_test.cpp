// The MoxStack: its order, its limits and the traces near them.
#include <string>

#include "grammar_fixture.h"
#include "host/system/threads.h"
#include "runtime/trace/checkpoints.h"

namespace mox::testing {
namespace {

Ref<Str> SampleCheckpoint() { return MakeStr("ntrule 7+12", 0, 0); }

class MoxStackTest : public GrammarLibTest {
 protected:
  void SetUp() override {
    GrammarLibTest::SetUp();
    ASSERT_TRUE(MakeMoxStack());
  }

  // Pushes until the top reaches n (the values are the indexes & 7). Each
  // push near the end shows the whole stack: the trace volume is let go
  // after each, so the runaway-trace guard does not stop the test.
  static void FillTo(int32_t n) {
    while (MoxStackTop() < n) {
      push(MoxStackTop() & 7);
      TraceVolume = 0;
    }
  }
};

TEST_F(MoxStackTest, LastInFirstOut) {
  push(7);
  EXPECT_EQ(MoxStackTop(), 1);
  EXPECT_EQ(pop(), 7);
  EXPECT_EQ(MoxStackTop(), 0);
  for (int32_t v : {1, -2, 3}) push(v);
  EXPECT_EQ(pop(), 3);
  EXPECT_EQ(pop(), -2);
  push(9);
  EXPECT_EQ(pop(), 9);
  EXPECT_EQ(pop(), 1);
  EXPECT_EQ(MoxStackHighWater(), 3);
  EXPECT_EQ(Log(), "") << "nothing is traced far from the end";
}

TEST_F(MoxStackTest, PopOfAnEmptyStackAborts) {
  EXPECT_THROW(pop(), host::ThreadEnd);
  EXPECT_NE(Log().find("* Aborting  MoxStack underflow error"), std::string::npos) << Log();
  ResetAbortState();
  ResetMoxStack();
  EXPECT_THROW(pop(), host::ThreadEnd) << "without a stack too";
  push(1);  // without a stack a push does nothing
  EXPECT_EQ(MoxStackTop(), 0);
}

TEST_F(MoxStackTest, ThePushThatFillsTheLastEntrySucceedsAndTheNextAborts) {
  SetCheckpointText(&SampleCheckpoint);
  FillTo(kMoxStackEntries - kMoxStackTraceMargin + 1);
  EXPECT_EQ(Log(), "") << "no trace up to the margin";
  EXPECT_EQ(Debugging, 0);
  push(5);  // top 154890: traced, at the default level
  EXPECT_EQ(Log(), "!154890=5/ntrule 7+12. ");
  EXPECT_EQ(Debugging, 2);
  FillTo(kMoxStackEntries - kMoxStackDumpMargin + 1);
  EXPECT_EQ(Debugging, 2);
  ClearDebugChannel();
  push(3);  // top 154997: the level becomes 8 and the whole stack is shown
  EXPECT_EQ(Debugging, 8);
  EXPECT_EQ(Log().rfind("!154997=3/ntrule 7+12.  154997# 0 1 2 3", 0), 0u) << Log().substr(0, 80);
  EXPECT_EQ(Log().substr(Log().size() - 8), " 3 4 3.\n");  // entries 154995..154997
  TraceVolume = 0;
  FillTo(kMoxStackEntries);
  EXPECT_EQ(MoxStackTop(), kMoxStackEntries);
  EXPECT_EQ(MoxStackHighWater(), kMoxStackEntries);

  // Pops near the end are traced; the values come back in order.
  Debugging = 0;
  ClearDebugChannel();
  EXPECT_EQ(pop(), (kMoxStackEntries - 1) & 7);
  EXPECT_EQ(Log(), "^154999=7/ntrule 7+12. ");
  push(7);

  TraceVolume = 0;
  ClearDebugChannel();
  EXPECT_THROW(push(1), host::ThreadEnd);
  EXPECT_EQ(Log().rfind("!155000=1/ntrule 7+12.  155000#", 0), 0u) << Log().substr(0, 80);
  EXPECT_NE(Log().find("* Aborting  MoxStack overflow error"), std::string::npos);
  EXPECT_EQ(MoxStackTop(), 0) << "the abort reset the library";
}

TEST_F(MoxStackTest, PopsAreTracedAtLevelEight) {
  push(7);
  Debugging = 8;
  EXPECT_EQ(pop(), 7);
  EXPECT_EQ(Log(), "^0=7/. ") << "no checkpoint entry while the trace is empty";
  push(4);
  EXPECT_EQ(Log(), "^0=7/.  0# 4.\n");
}

TEST_F(MoxStackTest, TracesShowTheCurrentCheckpointEntry) {
  push(7);
  Debugging = 8;
  {
    Checkpoints cp("ntrule", MakeLocation(kModCompiler, 12));
    EXPECT_EQ(pop(), 7);
  }
  EXPECT_EQ(Log(), "^0=7/ntrule   7+12. ");
}

TEST_F(MoxStackTest, APendingAbortEndsTheCompileAtTheNextPushOrPop) {
  for (auto step : {+[] { push(2); }, +[] { pop(); }}) {
    ASSERT_TRUE(MakeMoxStack());
    push(1);
    DeferAbortWith(MakeStr("User killed", 0, 0));
    EXPECT_THROW(step(), host::ThreadEnd);
    EXPECT_NE(Log().find("* Aborting User killed"), std::string::npos) << Log();
    ClearDebugChannel();
  }
}

}  // namespace
}  // namespace mox::testing
