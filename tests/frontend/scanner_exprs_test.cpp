// Scanner regular expressions read from grammar text: the moves they put on
// the definition list in the order made, the states they hand out, their
// faults.
#include <string>
#include <utility>
#include <vector>

#include "compiler/frontend/scanner_exprs.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/semantics/attr_env.h"
#include "tests/frontend/call_harness.h"
#include "tests/frontend/definition_moves.h"
#include "tests/frontend/goal_harness.h"

namespace mox::testing {
namespace {

// Feeds short scanner expressions to ntscanre inside a harness run and compares what it leaves
// behind with tables written out by hand. Scan wraps the expression in a small grammar text, packs
// an environment with a chosen state counter, and copies the resulting moves, catalogue, end state
// and counter into scanned_, which the tests read after the run. The copy is the last link of a
// chain of && steps, so scanned_ is filled only when the whole expression and the ";" after it
// were read. Tests of faults, of the token after an expression and of the lone quoted character
// look at the run's result or at their own locals instead.
class ScannerExprs : public GoalTest {
 protected:
  // Results as plain strings and numbers, so that they outlive the trees of the run. No case
  // expects an end or a counter of -1, so the defaults cannot pass for a result.
  struct Scanned {
    std::vector<std::string> moves;
    std::vector<std::string> catalogue;
    int32_t end = -1;
    int32_t counter = -1;  // D after the expression
    int32_t x = 0, y = 0;  // the string ids of x and y
  };

  // The expression on the line after the header, read by ntscanre from the
  // start state with the state counter at `counter`; a ";" must follow.
  KitRun Scan(const std::string& expression, int32_t start, int32_t counter, int32_t token = 7) {
    // Cleared before each run: a run that stops early then leaves the defaults, not the results of
    // the case before it.
    scanned_ = Scanned{};
    return RunFragment("mox G:\n" + expression + " ;\n", [&](GoalFrame& nt, GoalState& g) {
      AttrEnv e, after;
      LocalTree packed, env;
      LocalInt end;
      // The order matters: the declarations fill g.environment, which is then unpacked so that the
      // counter can be overwritten, and packed again before ntscanre gets it. What the expression
      // changed is in the returned env, not in e, hence the second unpacking into after.
      return GoalDeclarations(nt, g) && e.Unpack(g.environment.Share()) && Then([&] { e.states = counter; }) &&
             e.Pack(&packed) && ntscanre(packed.Take(), start, token, &env, &end) &&
             MatchToken(tok::kSemicolon) && after.Unpack(env.Take()) && Then([&] {
               // Turned into text here because after is a local of this lambda and is gone once
               // the run ends.
               scanned_.moves = DefinitionLines(after.list.get());
               scanned_.catalogue = CatalogueLines(after.list.get());
               scanned_.x = StringId("x");
               scanned_.y = StringId("y");
               scanned_.end = end.value;
               scanned_.counter = after.states;
             });
    });
  }

  Scanned scanned_;
};

using Moves = std::vector<std::string>;

// A move reads "[token] from -> to {character codes}", and one without a set or an action is
// empty. For ('x')* from state 4 with counter 4: 4 -> 5 enters the group, 5 -> 6 {120} is the
// body, 6 -> 7 leaves, 6 -> 5 repeats and 5 -> 6 skips the body. With "+" the skip is absent, with
// "?" the repeat. The moves are compared as a list, so a change of order fails even if the machine
// would accept the same strings.
TEST_F(ScannerExprs, EachTermPutsItsMovesInTheOrderMade) {
  // The set expected for ''..'~': the empty string counts as character 0, and the range then goes
  // on at 32, leaving out 1 to 31. Hence ''..'!' is {0, 32, 33}.
  std::string printable = "{0";
  for (int32_t c = 32; c <= 126; ++c) printable += ", " + std::to_string(c);
  printable += "}";
  struct Case {
    const char* expression;
    // Start and counter are independent: new states are numbered from the counter. "a" with start
    // 2 and counter 4 gives 2 -> 5, not 2 -> 3.
    int32_t start, counter;
    Moves moves;
    // These differ when there are alternatives: the first one's end state becomes the common end
    // and the later ones are joined to it. 'x' | 'y' with counter 3 ends in 4, while the counter
    // has gone on to 5 for the second alternative.
    int32_t end, counter_after;
  } cases[] = {
      {"", 3, 5, {}, 3, 5},
      {"'a'", 0, 0, {"[7] 0 -> 1 {97}"}, 1, 1},
      {"\"a\"", 2, 4, {"[7] 2 -> 5 {97}"}, 5, 5},
      {"'a' 'b'", 0, 0, {"[7] 0 -> 1 {97}", "[7] 1 -> 2 {98}"}, 2, 2},
      {"''", 0, 0, {"[7] 0 -> 1 {0}"}, 1, 1},
      {"'a'..'b'", 0, 0, {"[7] 0 -> 1 {97, 98}"}, 1, 1},
      {"'0'..'3'", 0, 0, {"[7] 0 -> 1 {48, 49, 50, 51}"}, 1, 1},
      {"''..'~'", 0, 0, {"[7] 0 -> 1 " + printable}, 1, 1},
      {"''..'!'", 0, 0, {"[7] 0 -> 1 {0, 32, 33}"}, 1, 1},
      {"()", 0, 0, {"[7] 0 -> 1"}, 1, 1},
      {"('x')", 0, 0, {"[7] 0 -> 1", "[7] 1 -> 2 {120}"}, 2, 2},
      {"('x')*", 4, 4, {"[7] 4 -> 5", "[7] 5 -> 6 {120}", "[7] 6 -> 7", "[7] 6 -> 5", "[7] 5 -> 6"}, 7, 7},
      {"('x')+", 4, 4, {"[7] 4 -> 5", "[7] 5 -> 6 {120}", "[7] 6 -> 7", "[7] 6 -> 5"}, 7, 7},
      {"('x')?", 4, 4, {"[7] 4 -> 5", "[7] 5 -> 6 {120}", "[7] 6 -> 7", "[7] 5 -> 6"}, 7, 7},
      {"()*", 0, 0, {"[7] 0 -> 1", "[7] 1 -> 2", "[7] 1 -> 1", "[7] 1 -> 1"}, 2, 2},
      {"'x' | 'y'", 0, 3, {"[7] 0 -> 4 {120}", "[7] 0 -> 5 {121}", "[7] 5 -> 4"}, 4, 5},
      {"'a' |", 0, 0, {"[7] 0 -> 1 {97}", "[7] 0 -> 1"}, 1, 1},
      // An empty first alternative ends in a state of its own, so that no
      // later alternative leads back into the start.
      {"| 'a'", 0, 0, {"[7] 0 -> 1", "[7] 0 -> 2 {97}", "[7] 2 -> 1"}, 1, 2},
      {"| 'a' | 'b'", 3, 3, {"[7] 3 -> 4", "[7] 3 -> 5 {97}", "[7] 5 -> 4", "[7] 3 -> 6 {98}", "[7] 6 -> 4"}, 4, 6},
      {"|", 0, 0, {"[7] 0 -> 1", "[7] 0 -> 1"}, 1, 1},
      {"'a' ( | 'b' ) 'c'", 0, 0,
       {"[7] 0 -> 1 {97}", "[7] 1 -> 2", "[7] 2 -> 3", "[7] 2 -> 4 {98}", "[7] 4 -> 3", "[7] 3 -> 5 {99}"}, 5, 5},
      {"'a' 'b' | 'c' | ", 2, 2,
       {"[7] 2 -> 3 {97}", "[7] 3 -> 4 {98}", "[7] 2 -> 5 {99}", "[7] 5 -> 4", "[7] 2 -> 4"}, 4, 5},
      // Alternatives inside a group start at its entry state; the group's
      // exit comes after every state of its body.
      {"('a' | 'b')+ 'c'", 0, 0,
       {"[7] 0 -> 1", "[7] 1 -> 2 {97}", "[7] 1 -> 3 {98}", "[7] 3 -> 2", "[7] 2 -> 4", "[7] 2 -> 1",
        "[7] 4 -> 5 {99}"},
       5, 5},
      {"(('a')?)*", 0, 0,
       {"[7] 0 -> 1", "[7] 1 -> 2", "[7] 2 -> 3 {97}", "[7] 3 -> 4", "[7] 2 -> 3", "[7] 4 -> 5", "[7] 4 -> 1",
        "[7] 1 -> 4"},
       5, 5},
  };
  for (const Case& c : cases) {
    KitRun run = Scan(c.expression, c.start, c.counter);
    ASSERT_TRUE(run.result) << c.expression << ": " << run.abort_message;
    EXPECT_EQ(scanned_.moves, c.moves) << c.expression;
    EXPECT_EQ(scanned_.end, c.end) << c.expression;
    EXPECT_EQ(scanned_.counter, c.counter_after) << c.expression;
  }
}

// Each action gets its catalogue entry as it is read; a block's actions are
// joined, in order, onto its one move; equal blocks share their entries.
TEST_F(ScannerExprs, AnActionBlockCataloguesItsActionsAndJoinsThemOntoOneMove) {
  // Entries are numbered from 2 here. [x = 1; y = 2] makes entries 2 and 3 and then "4: 2 3", the
  // joined entry that the move names; a block of one action needs no joined entry and its move
  // names the action itself. Order counts for sharing: [y = 2; x = 1] reuses 3 and 2 but needs a
  // joined entry of its own, "5: 3 2".
  struct Case {
    const char* expression;
    Moves moves;
    Moves catalogue;  // {x} and {y} stand for the string ids of x and y
  } cases[] = {
      {"[x = 1]", {"[7] 0 -> 1 action 2"}, {"2: as(cn[1](ty[1]), ty[1], sa[{x}](7, ty[1]), sl[1])"}},
      {"[x = 1 ;]", {"[7] 0 -> 1 action 2"}, {"2: as(cn[1](ty[1]), ty[1], sa[{x}](7, ty[1]), sl[1])"}},
      {"'a' [x = 1] 'b'",
       {"[7] 0 -> 1 {97}", "[7] 1 -> 2 action 2", "[7] 2 -> 3 {98}"},
       {"2: as(cn[1](ty[1]), ty[1], sa[{x}](7, ty[1]), sl[1])"}},
      {"[x = 1; y = 2]",
       {"[7] 0 -> 1 action 4"},
       {"2: as(cn[1](ty[1]), ty[1], sa[{x}](7, ty[1]), sl[1])", "3: as(cn[2](ty[1]), ty[1], sa[{y}](7, ty[1]), sl[1])",
        "4: 2 3"}},
      {"[x = 1; y = 2] | [x = 1; y = 2]",
       {"[7] 0 -> 1 action 4", "[7] 0 -> 2 action 4", "[7] 2 -> 1"},
       {"2: as(cn[1](ty[1]), ty[1], sa[{x}](7, ty[1]), sl[1])", "3: as(cn[2](ty[1]), ty[1], sa[{y}](7, ty[1]), sl[1])",
        "4: 2 3"}},
      {"[x = 1] [y = 2]",
       {"[7] 0 -> 1 action 2", "[7] 1 -> 2 action 3"},
       {"2: as(cn[1](ty[1]), ty[1], sa[{x}](7, ty[1]), sl[1])", "3: as(cn[2](ty[1]), ty[1], sa[{y}](7, ty[1]), sl[1])"}},
      {"[x = 1; y = 2] | [y = 2; x = 1]",
       {"[7] 0 -> 1 action 4", "[7] 0 -> 2 action 5", "[7] 2 -> 1"},
       {"2: as(cn[1](ty[1]), ty[1], sa[{x}](7, ty[1]), sl[1])", "3: as(cn[2](ty[1]), ty[1], sa[{y}](7, ty[1]), sl[1])",
        "4: 2 3", "5: 3 2"}},
  };
  for (const Case& c : cases) {
    KitRun run = Scan(c.expression, 0, 0);
    ASSERT_TRUE(run.result) << c.expression << ": " << run.abort_message;
    EXPECT_EQ(scanned_.moves, c.moves) << c.expression;
    Moves catalogue;
    // The string ids are known only after the run, so the marks are replaced here, on a copy of
    // each line because the case is const. A line such as "4: 2 3" has no mark and stays as it is.
    for (std::string line : c.catalogue) {
      for (auto [mark, id] : {std::pair{"{x}", scanned_.x}, std::pair{"{y}", scanned_.y}}) {
        // The 3 is the length of a mark, "{x}" or "{y}"; one replacement is enough, as no expected
        // line holds the same mark twice.
        if (size_t at = line.find(mark); at != std::string::npos) line.replace(at, 3, std::to_string(id));
      }
      catalogue.push_back(line);
    }
    EXPECT_EQ(scanned_.catalogue, catalogue) << c.expression;
  }
}

// Token 0 is written without a "[n]" prefix, so one move carrying another number would show. The
// expression yields character moves as well as the empty moves of a group, its skip and a joined
// alternative.
TEST_F(ScannerExprs, TheTokenNumberGoesOnEveryMove) {
  KitRun run = Scan("('a')? | 'b'", 0, 0, 0);
  ASSERT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(scanned_.moves, (Moves{"0 -> 1", "1 -> 2 {97}", "2 -> 3", "1 -> 2", "0 -> 4 {98}", "4 -> 3"}));
}

TEST_F(ScannerExprs, AnExpressionEndsBeforeATokenThatStartsNoTerm) {
  // The "*" belongs in this list because repetition applies to a group in parentheses: after a
  // plain 'a' it is no part of the expression.
  for (const char* next : {";", "->", ")", "]", "x", "int", "*"}) {
    bool at_next = false;
    KitRun run = RunFragment(std::string("mox G:\n'a' ") + next + "\n", [&](GoalFrame& nt, GoalState& g) {
      LocalTree env;
      LocalInt end;
      // Called directly, since Scan insists on a ";" after the expression. End state 1 is what 'a'
      // alone reaches from start 0.
      return GoalDeclarations(nt, g) && ntscanre(g.environment.Share(), 0, 2, &env, &end) &&
             Then([&] { at_next = end.value == 1; });
    });
    EXPECT_TRUE(run.result) << next << ": " << run.abort_message;
    EXPECT_TRUE(at_next) << next;
  }
}

TEST_F(ScannerExprs, TermsThatCannotBeReadEndTheCompile) {
  // A range must rise strictly, so 'a'..'a' fails as 'z'..'a' does, and 'b'..'' fails because ''
  // counts as 0. An end that is missing or longer than one character has a message of its own. In
  // an action block one ";" may stand before the "]", but not two, and not without an action.
  struct Case {
    const char* expression;
    const char* message;  // kSyntaxError for the generic syntax error
  } cases[] = {
      {"'ab'", kSyntaxError},
      {"'if' 'x'", kSyntaxError},
      {"'a'..'a'", kSyntaxError},
      {"'z'..'a'", kSyntaxError},
      {"'b'..''", kSyntaxError},
      {"'a'..", "ordered quoted char range end expected here"},
      {"'a'..'bc'", "ordered quoted char range end expected here"},
      {"'a'..x", "ordered quoted char range end expected here"},
      {"('a'", "ill-formed scanner syntax, looking for ')'"},
      {"('a' 'b' ]", "ill-formed scanner syntax, looking for ')'"},
      {"(('a')", "ill-formed scanner syntax, looking for ')'"},
      {"('a' | ('ab'))", kSyntaxError},
      {"[]", kSyntaxError},
      {"[;]", kSyntaxError},
      {"[x = 1", "looking for semantic action code or ]"},
      {"[x = 1 y = 2]", "looking for semantic action code or ]"},
      {"[x = 1 ; ; ]", "looking for semantic action code or ]"},
      {"[x = 1 )", "looking for semantic action code or ]"},
  };
  for (const Case& c : cases) {
    KitRun run = Scan(c.expression, 0, 0);
    ExpectStop(run, c.message, c.expression);
  }
}

TEST_F(ScannerExprs, AQuotedCharacterIsAStringOfAtMostOneCharacter) {
  struct Case {
    const char* text;
    bool result;
    int32_t character;
  } cases[] = {
      {"'a'", true, 97}, {"\"a\"", true, 97}, {"''", true, 0}, {"'~'", true, 126}, {"'ab'", false, 0},
      {"a", false, 0},   {"(", false, 0},
  };
  for (const Case& c : cases) {
    int32_t character = -1;
    bool taken = false;
    KitRun run = RunFragment(std::string("mox G:\n") + c.text + " ;\n", [&](GoalFrame&, GoalState&) {
      LocalInt box;
      // A value that no case expects, to show whether ntquotedchar wrote to the box.
      box.value = -1;
      bool ok = ntquotedchar(&box);
      character = box.value;
      // Matches only if the quoted string was consumed. 'ab' is refused but consumed all the same,
      // whereas "a" and "(" stay the current token and the match fails.
      taken = MatchToken(tok::kSemicolon);
      return ok;
    });
    // Asks whether the run came back, not whether it succeeded: false is a proper answer here, and
    // an abort is not.
    ASSERT_TRUE(run.returned) << c.text << ": " << run.abort_message;
    EXPECT_EQ(run.result, c.result) << c.text;
    EXPECT_EQ(character, c.result ? c.character : -1) << c.text << ": the box is written only on success";
    EXPECT_EQ(taken, c.result || std::string(c.text) == "'ab'") << c.text;
  }
}

}  // namespace
}  // namespace mox::testing
