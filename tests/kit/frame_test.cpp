// Nonterminals written with the kit, run on token scripts: sequences, the
// groups and loops with their no-backtracking rule, error numbers, out-boxes
// and the two stacks.
#include <string>
#include <vector>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "tests/kit/kit_runner.h"

namespace mox::testing {
namespace {

// Drives small nonterminals written with the kit over token scripts and checks how each run ends.
// A nonterminal opens an NtFrame, chains its matches with && into nt.ok and leaves through
// nt.Exit, which hands over its answer and fills any out-boxes. Each entry of kRows pairs one such
// function, or a wrapper that checks ntpair's boxes, with a script and the expected outcome. The
// parameterized test loads the script, runs the function on the runner's process and compares the
// abort message or the result, tokens taken and stack depths.
enum Tok : int32_t { kA = 1, kB, kC, kD, kComma, kSemi };

// pair(tree seed ^int count ^tree tree) -> a b
bool pair_err(int32_t k) { return NoMessages(k); }
// The sequence stands in no group, so a mismatch only answers false, even after a token: on the
// script a c it takes a, fails at b and returns without an abort.
bool ntpair(Ref<trees> seed, __int__* count, __tree__* tree) {
  // The entry trace borrows the seed's raw pointer, so this must come before Exit's arguments move
  // the seed away.
  NtFrame nt({"ntpair", 201}, pair_err, AsTree(seed.get()));
  nt.ok = MatchToken(kA) && MatchToken(kB);
  return nt.Exit(OutInt(count, 2), OutTree(tree, std::move(seed)));
}

// choice -> b c | a b | a c
bool choice_err(int32_t k) { return NoMessages(k); }
bool ntchoice() {
  NtFrame nt({"ntchoice", 202}, choice_err);
  // Alternatives run in order, and the next one runs only if the failed one took no token. On a c
  // the first fails at once, the second takes a and fails at b, and the run aborts although the
  // third would have matched.
  nt.ok = nt.Alt([] { return MatchToken(kB) && MatchToken(kC); },  //
                 [] { return MatchToken(kA) && MatchToken(kB); },  //
                 [] { return MatchToken(kA) && MatchToken(kC); });
  return nt.Exit();
}

// option -> [ a ] b
bool option_err(int32_t k) { return NoMessages(k); }
bool ntoption() {
  NtFrame nt({"ntoption", 203}, option_err);
  // An unmatched Opt still answers true, so the script b alone goes on to the second match and
  // succeeds with one token taken.
  nt.ok = nt.Opt([] { return MatchToken(kA); }) && MatchToken(kB);
  return nt.Exit();
}

// star -> ( a b )* c
bool star_err(int32_t k) { return NoMessages(k); }
bool ntstar() {
  NtFrame nt({"ntstar", 204}, star_err);
  // A pass that fails on its first token ends the loop with true; one that fails later aborts. On
  // a c the pass takes a, misses b and never reaches the match of c.
  nt.ok = nt.Star([] { return MatchToken(kA) && MatchToken(kB); }) && MatchToken(kC);
  return nt.Exit();
}

// plus -> ( a )+ c
bool plus_err(int32_t k) { return NoMessages(k); }
bool ntplus() {
  NtFrame nt({"ntplus", 205}, plus_err);
  nt.ok = nt.Plus([] { return MatchToken(kA); }) && MatchToken(kC);
  return nt.Exit();
}

// list -> ( a b? )$ ',' ';'
bool list_err(int32_t k) { return NoMessages(k); }
bool ntlist() {
  NtFrame nt({"ntlist", 206}, list_err);
  // The item captures the frame by reference because its Opt works on the same nt as the List
  // around it. After a separator an item that takes nothing ends the list, so a , ; succeeds with
  // three tokens.
  nt.ok = nt.List(kComma, [&] { return MatchToken(kA) && nt.Opt([] { return MatchToken(kB); }); }) &&
          MatchToken(kSemi);
  return nt.Exit();
}

// numbered -> d [error 3] ( a | b )
bool numbered_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {{3, "a or b expected after d"}};
  return ErrorCompanion(k, kMessages);
}
bool ntnumbered() {
  NtFrame nt({"ntnumbered", 207}, numbered_err);
  // Err(3) must stand between d and the group: a missing d stays a quiet false, while d c fails in
  // the group and aborts with message 3 of numbered_err.
  nt.ok = MatchToken(kD) && nt.Err(3) && nt.Alt([] { return MatchToken(kA); }, [] { return MatchToken(kB); });
  return nt.Exit();
}

// inner -> a          (no group of its own)
bool inner_err(int32_t k) { return NoMessages(k); }
bool ntinner() {
  NtFrame nt({"ntinner", 208}, inner_err);
  nt.ok = MatchToken(kA);
  return nt.Exit();
}

// outer -> inner c | a d
bool outer_err(int32_t k) { return NoMessages(k); }
bool ntouter() {
  NtFrame nt({"ntouter", 209}, outer_err);
  // The token taken inside ntinner counts for this group. On a d the callee takes a, c fails, and
  // the run aborts instead of trying the second alternative, which would match.
  nt.ok = nt.Alt([] { return ntinner() && MatchToken(kC); }, [] { return MatchToken(kA) && MatchToken(kD); });
  return nt.Exit();
}

// looped -> ( a b )* c | d
bool looped_err(int32_t k) { return NoMessages(k); }
bool ntlooped() {
  NtFrame nt({"ntlooped", 210}, looped_err);
  // The loop's passes count as progress of the alternative: a b d aborts when c fails. With d
  // alone the loop makes no pass, nothing is taken, and the second alternative matches.
  nt.ok = nt.Alt([&] { return nt.Star([] { return MatchToken(kA) && MatchToken(kB); }) && MatchToken(kC); },
                 [] { return MatchToken(kD); });
  return nt.Exit();
}

// listed -> ( a )$ ',' c | a d
bool listed_err(int32_t k) { return NoMessages(k); }
bool ntlisted() {
  NtFrame nt({"ntlisted", 211}, listed_err);
  nt.ok = nt.Alt([&] { return nt.List(kComma, [] { return MatchToken(kA); }) && MatchToken(kC); },
                 [] { return MatchToken(kA) && MatchToken(kD); });
  return nt.Exit();
}

// When aborts is true only message is compared, so result and taken are mere fillers in those
// rows.
struct Row {
  const char* name;
  bool (*nonterminal)();
  std::vector<ScriptToken> script;
  bool aborts;
  bool result;          // without an abort
  std::string message;  // the abort message begins so
  size_t taken;         // tokens taken, without an abort
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

bool Pair() {
  __int__ count{kStackRecord};
  __tree__ tree{kStackRecord};
  // The preset 7 differs from the 2 that ntpair hands out, so the later comparison proves that the
  // box was written.
  count.value = 7;
  bool ok = ntpair(Node(1), &count, &tree);
  return ok && count.value == 2 && tree.value != nullptr;
}

bool PairFails() {
  __int__ count{kStackRecord};
  __tree__ tree{kStackRecord};
  count.value = 7;
  bool ok = ntpair(Node(1), &count, &tree);
  return !ok && count.value == 7 && tree.value == nullptr;  // true: the boxes as they were
}

bool PairNullBoxes() { return ntpair(Node(1), nullptr, nullptr); }

const Row kRows[] = {
    {"SequenceMatches", &Pair, {{kA}, {kB}}, false, true, "", 2},
    {"SequenceFailsSilentlyAndLeavesItsBoxes", &PairFails, {{kC}}, false, true, "", 0},
    {"SequenceFailingAfterATokenIsStillSilent", &PairFails, {{kA}, {kC}}, false, true, "", 1},
    {"NullOutBoxesDropTheValues", &PairNullBoxes, {{kA}, {kB}}, false, true, "", 2},
    {"FirstAlternativeMatches", &ntchoice, {{kB}, {kC}}, false, true, "", 2},
    {"AlternativeFailingBeforeATokenLetsTheNextRun", &ntchoice, {{kA}, {kB}}, false, true, "", 2},
    {"AlternativeFailingAfterATokenAborts", &ntchoice, {{kA}, {kC}}, true, false, "SyntaxError ", 0},
    {"NoAlternativeMatches", &ntchoice, {{kD}}, false, false, "", 0},
    {"UnmatchedOptionTakesNothing", &ntoption, {{kB}}, false, true, "", 1},
    {"MatchedOption", &ntoption, {{kA}, {kB}}, false, true, "", 2},
    {"StarWithNoPass", &ntstar, {{kC}}, false, true, "", 1},
    {"StarWithTwoPasses", &ntstar, {{kA}, {kB}, {kA}, {kB}, {kC}}, false, true, "", 5},
    {"StarPassFailingAfterATokenAborts", &ntstar, {{kA}, {kC}}, true, false, "SyntaxError ", 0},
    {"PlusWithNoPassAborts", &ntplus, {{kC}}, true, false, "SyntaxError ", 0},
    {"PlusWithTwoPasses", &ntplus, {{kA}, {kA}, {kC}}, false, true, "", 3},
    {"ListOfOneEndsWithoutItsSeparator", &ntlist, {{kA}, {kSemi}}, false, true, "", 2},
    {"ListOfThree", &ntlist, {{kA}, {kComma}, {kA}, {kB}, {kComma}, {kA}, {kSemi}}, false, true, "", 7},
    {"ListAcceptsATrailingSeparator", &ntlist, {{kA}, {kComma}, {kSemi}}, false, true, "", 3},
    {"ListWithNoItemAborts", &ntlist, {{kSemi}}, true, false, "SyntaxError ", 0},
    {"ErrorNumberBeforeAGroupIsReported", &ntnumbered, {{kD}, {kC}}, true, false, "a or b expected after d", 0},
    {"ErrorNumberBeforeAGroupIsQuietWhenItMatches", &ntnumbered, {{kD}, {kB}}, false, true, "", 2},
    {"StepsBeforeTheErrorNumberAreQuiet", &ntnumbered, {{kC}}, false, false, "", 0},
    {"CalleesTokensCountInTheCallersGroup", &ntouter, {{kA}, {kD}}, true, false, "SyntaxError ", 0},
    {"LoopPassesCountInTheEnclosingGroup", &ntlooped, {{kA}, {kB}, {kD}}, true, false, "SyntaxError ", 0},
    {"LoopWithNoPassLeavesTheGroupOpen", &ntlooped, {{kD}}, false, true, "", 1},
    // As the generated glue does: a list that ends without its separator
    // adds only the passes before its last item to the enclosing count.
    {"ListsLastItemCountsInTheEnclosingGroup", &ntlisted, {{kA}, {kD}}, true, false, "SyntaxError ", 0},
    {"ListsEarlierItemsCountInTheEnclosingGroup", &ntlisted, {{kA}, {kComma}, {kA}, {kD}}, true, false, "SyntaxError ", 0},
    {"CalleeInTheFirstAlternative", &ntouter, {{kA}, {kC}}, false, true, "", 2},
};

class Groups : public KitTest, public ::testing::WithParamInterface<Row> {};

TEST_P(Groups, RunTheScript) {
  const Row& row = GetParam();
  // The script must be in place before Run, which reads the first token ahead of the body.
  Script(row.script);
  KitRun run = Run(row.nonterminal);
  if (row.aborts) {
    EXPECT_FALSE(run.returned);
    EXPECT_TRUE(run.abort_message.starts_with(row.message)) << run.abort_message;
    // Reads the global itself, because run.nt_depth is filled only when the body comes back and
    // otherwise stays -1.
    EXPECT_EQ(NtDepth, 0) << "the library was reset";
  } else {
    // ASSERT stops here after an unexpected abort, since the stack fields below would then hold
    // only their initial -1.
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_EQ(run.result, row.result);
    EXPECT_EQ(TokensTaken(), row.taken);
    EXPECT_EQ(run.mox_stack_top, 0) << "every push has its pop";
    EXPECT_EQ(run.nt_depth, 0) << "every entry has its exit";
    EXPECT_EQ(run.abort_message, "");
  }
}

// The row names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, Groups, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace mox::testing
