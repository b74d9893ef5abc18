// The traces of kit-written nonterminals while Debugging is above 0: entry
// and exit lines with their values, and the marks of groups and loops.
#include <string>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "tests/kit/kit_runner.h"

namespace mox::testing {
namespace {

enum Tok : int32_t { kA = 1, kB, kComma };

bool traced_err(int32_t k) { return NoMessages(k); }

// raise(int n ^int twice) -> Debugging := 1; twice := 2n
bool ntraise(int32_t n, __int__* twice) {
  NtFrame nt({"ntraise", 301}, traced_err, AsInt(n));
  Debugging = 1;
  return nt.Exit(OutInt(twice, 2 * n));
}

// groups(bool flag ^tree t ^bool same) -> ( a | b ) ( b )* ( a )+ ( b )$ ','
bool ntgroups(bool flag, __tree__* t, __bool__* same) {
  NtFrame nt({"ntgroups", 302}, traced_err, AsBool(flag));
  nt.ok = nt.Alt([] { return MatchToken(kA); }, [] { return MatchToken(kB); }) &&
          nt.Star([] { return MatchToken(kB); }) && nt.Plus([] { return MatchToken(kA); }) &&
          nt.List(kComma, [] { return MatchToken(kB); });
  return nt.Exit(OutTree(t, nullptr), OutBool(same, flag));
}

using Traces = KitTest;

TEST_F(Traces, ABodyThatRaisesTheLevelTracesOnlyItsExit) {
  KitRun run = Run([] {
    __int__ twice{kStackRecord};
    return ntraise(21, &twice) && twice.value == 42;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.debug, "-raise 42 true\n");
}

TEST_F(Traces, GroupsMarkTheirAlternativesAndPasses) {
  Script({{kB}, {kB}, {kA}, {kA}, {kB}, {kComma}, {kB}});
  KitRun run = Run([] {
    Debugging = 1;
    return ntgroups(true, nullptr, nullptr);
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  // "'": the alternation opens; "|": a failed; "(": a pass begins; ")*",
  // ")+", ")$": a pass succeeded (the list's last item has no separator).
  EXPECT_EQ(run.debug,
            "+groups true\n"
            "'| M=2"
            "( M=2)*("
            "( M=1)+( M=1)+("
            "( M=2 M=3)$( M=2"
            "-groups <>, true true\n");
}

}  // namespace
}  // namespace mox::testing
