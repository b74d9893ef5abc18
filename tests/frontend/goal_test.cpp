// The goal: the grammar file's header and closing line, the set-up, the
// scanner section's equivalent lines, the order of the generators' calls and
// the goal check, on grammars of a header and a closing line.
#include <string>
#include <vector>

#include "action_harness.h"
#include "call_harness.h"
#include "compiler/frontend/expressions.h"
#include "compiler/frontend/parser_terms.h"
#include "compiler/frontend/scanner_actions.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/new_variables.h"
#include "compiler/semantics/tree_patterns.h"
#include "compiler/semantics/types.h"
#include "generator_recorder.h"
#include "goal_harness.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/sets/set_ops.h"
#include "parser_fixture.h"
#include "rule_harness.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

// The identifier table as the set-up leaves it, before a grammar declares anything: a single chain
// from key 10 down to key 1, each entry the child of the one before. Keys 6 to 1 carry ty[6] to
// ty[1], and key 9 carries the scan info, so a change to the first scan info or to the predefined
// types must be repeated here.
constexpr const char* kSpecialKeys =
    "@10:0[tv](@9:0[no(eq, nt, -, -)](@8:0[nt](@6:0[ty[6]](@5:0[ty[5]](@4:0[ty[4]](@3:0[ty[3]](@2:0[ty[2]]("
    "@1:0[ty[1]]))))))))";

// The grammar is well formed but has no rule, so the goal passes through its generator calls and
// then aborts. The recorder is made in the body, after SetUp has reset the generators; made
// earlier, its entries would be replaced by the defaults.
TEST_F(GoalTest, AGrammarWithoutRulesHasNoGoalSymbolAfterTheGeneratorsRanInOrder) {
  GeneratorRecorder recorder;
  KitRun run = RunGoal("mox G:\nend G.\n");
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "There is no goal symbol");
  EXPECT_EQ(LastLine(run.output), "There is no goal symbol") << run.output;

  // An ASSERT, since the lines below index calls[0] to calls[5] and would read past the end of a
  // shorter list. The list is exact: ntfinishoutput is absent because the run aborts before it.
  ASSERT_EQ(GeneratorRecorder::Names(), (std::vector<std::string>{"ntstartoutput", "ntdolibrary", "ntShowCallTree",
                                                                  "ntbuildscanner", "ntProgress", "ntcheckntcalls"}));
  const std::vector<GeneratorCall>& calls = GeneratorRecorder::calls;
  // The packed environment is the table followed by two empty places, the set {0, 1} and the empty
  // lx node. ntdolibrary gets the bare table, while ntShowCallTree and ntbuildscanner get this
  // whole tree.
  std::string environment = std::string("&0(") + kSpecialKeys + ", -, -, {0, 1}, lx(-, -))";
  EXPECT_EQ(calls[0].args, std::vector<std::string>{"\"G\""});
  EXPECT_EQ(calls[1].args, std::vector<std::string>{kSpecialKeys});
  EXPECT_EQ(calls[2].args, std::vector<std::string>{environment});
  EXPECT_EQ(calls[3].args, (std::vector<std::string>{"0", "\"G\"", environment}));
  EXPECT_EQ(calls[4].args, (std::vector<std::string>{"-1", "0"}));
  // ntcheckntcalls takes the table and the definitions as separate arguments, so the lx node that
  // closes the environment above appears here on its own.
  EXPECT_EQ(calls[5].args, (std::vector<std::string>{kSpecialKeys, "9", "lx(-, -)"}));
}

// Looks at the state right after the header and the set-up, with a step that reads the layout
// cells and consumes no text. The cells have to be read inside the step, while the compile they
// belong to is still running.
TEST_F(GoalTest, TheSetUpMakesTheLayoutCellsAndTheFirstValues) {
  std::vector<int32_t> cells;
  KitRun run = RunFragment("mox G:\n", [&](GoalFrame&, GoalState&) {
    for (int32_t i = 0; i < 16; ++i) {
      LocalInt cell;
      // 99 is none of the expected values, so a cell that fngetat does not fill shows up as 99 in
      // the comparison instead of passing as a 0.
      cell.value = 99;
      fngetat(i, &cell);
      cells.push_back(cell.value);
    }
    return true;
  });
  EXPECT_TRUE(run.result) << run.abort_message;
  // Cell 1 starts at -1 and the other fifteen at 0.
  EXPECT_EQ(cells, (std::vector<int32_t>{0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(values_.name, "\"G\"");
  EXPECT_EQ(values_.table, kSpecialKeys);
  EXPECT_EQ(values_.scan_info, "no(eq, nt, -, -)");
  EXPECT_EQ(values_.definitions, "lx(-, -)");
  EXPECT_EQ(values_.token_chain, "-");
  // Both counters are back at 0, which shows that the goal's frame was left in balance.
  EXPECT_EQ(run.mox_stack_top, 0);
  EXPECT_EQ(run.nt_depth, 0);
}

// Runs the header alone. It needs RunText, not RunFragment, because the global tree slot must be
// filled before the header is read, and because a rejected header is to be seen without the set-up
// behind it.
TEST_F(GoalTest, TheHeaderNamesTheGrammarAndPerhapsTheDebugLine) {
  struct Case {
    const char* text;
    bool result;
    // With "mox G: 12" the number after the colon ends up in the slot as sl[12]. In the other rows
    // the planted nn[7] must survive, whether the header is accepted without a number or rejected.
    const char* slot;  // the global tree slot after the header
  } cases[] = {
      {"mox G: 12\n", true, "sl[12]"},
      {"mox G:\n", true, "nn[7]"},
      {"mox G\nend G.\n", false, "nn[7]"},
      {"grammar G:\n", false, "nn[7]"},
      {"mox end:\n", false, "nn[7]"},
      {"mox 'G':\n", false, "nn[7]"},
      {"", false, "nn[7]"},
  };
  for (const Case& c : cases) {
    std::string slot;
    KitRun run = RunText(c.text, [&] {
      // A recognisable value is planted first, so that a header which leaves the slot alone can be
      // told from one which writes to it.
      fnnewglobaltree(ReadTree("nn[7]"));
      GoalFrame nt("ntMOX2V2m14", &MOX2V2m14_err);
      GoalState g;
      nt.ok = GoalHeader(nt, g);
      // Kept after a failed header too, since the rows with a false result also check the slot.
      Keep(g);
      return nt.Exit();
    });
    // A rejected header comes back with false; it does not abort. That is why returned is expected
    // to be true in each row while result varies.
    EXPECT_TRUE(run.returned) << c.text << run.abort_message;
    EXPECT_EQ(run.result, c.result) << c.text;
    EXPECT_EQ(values_.global_slot, c.slot) << c.text;
    EXPECT_EQ(run.output, "") << c.text;
  }
}

// The same distinction for the whole goal: a wrong first word gives a plain false with no message
// and no output. The empty call list shows that no generator is started before the header has been
// accepted.
TEST_F(GoalTest, AFileWithoutTheHeaderFailsSilently) {
  GeneratorRecorder recorder;
  KitRun run = RunGoal("grammar G:\nend G.\n");
  EXPECT_TRUE(run.returned);
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.abort_message, "");
  EXPECT_EQ(run.output, "");
  EXPECT_TRUE(GeneratorRecorder::calls.empty());
}

TEST_F(GoalTest, TheGoalTracesItsEntryAndItsSilentFailure) {
  KitRun run = RunText("grammar G:\n", [] {
    // Tracing is switched on only around the goal, after the scanner has started, and switched off
    // before the body returns. The reset is reached because this failure returns false instead of
    // aborting.
    Debugging = 1;
    bool ok = ntMOX2V2m14();
    Debugging = 0;
    return ok;
  });
  EXPECT_FALSE(run.result);
  EXPECT_NE(run.debug.find("+MOX2V2m14\n"), std::string::npos) << run.debug;
  // A failed nonterminal closes its trace with "---- false", so the silent failure is visible here
  // although the output has no message.
  EXPECT_NE(run.debug.find("-MOX2V2m14  ---- false\n"), std::string::npos) << run.debug;
  EXPECT_EQ(run.nt_depth, 0);
  EXPECT_EQ(run.mox_stack_top, 0);
}

// Each line wraps the tree built so far as the first child of a new eq node, and its strings hang
// under ne with the last one outermost: "aA" "bB" gives ca['bB'](ca['aA'](-)). The highest number
// is a maximum, not the latest: 5 followed by 3 leaves 5. Without any line the tree stays a bare
// eq and the number 0.
TEST_F(GoalTest, EquivalentLinesRecordTheirStringsAndTheHighestNumber) {
  struct Case {
    const char* lines;
    const char* scan_info;
    int32_t highest;
  } cases[] = {
      {"equivalent 3 \"aA\" \"bB\";\n", "no(eq[3](eq, ne[3](ca['bB'](ca['aA'](-)))), nt, -, -)", 3},
      {"equivalent 2 ;\n", "no(eq[2](eq, ne[2](-)), nt, -, -)", 2},
      {"equivalent 5 ;\nequivalent 3 'x';\n", "no(eq[5](eq[5](eq, ne[5](-)), ne[3](ca['x'](-))), nt, -, -)", 5},
      {"equivalent 15 ;\n", "no(eq[15](eq, ne[15](-)), nt, -, -)", 15},
      {"", "no(eq, nt, -, -)", 0},
  };
  for (const Case& c : cases) {
    KitRun run = RunFragment(std::string("mox G:\n") + c.lines + "end G.\n", [](GoalFrame& nt, GoalState& g) {
      // Matching the end word afterwards proves that EquivalentLines stopped just behind the last
      // ";" and took nothing of the closing line, also when there was no line to read.
      return EquivalentLines(nt, g) && MatchToken(tok::kEndWord);
    });
    EXPECT_TRUE(run.result) << c.lines << run.abort_message;
    EXPECT_EQ(values_.scan_info, c.scan_info) << c.lines;
    EXPECT_EQ(values_.highest_equivalence, c.highest) << c.lines;
  }
}

// Read as a fragment, because a whole file without rules aborts with "There is no goal symbol"
// before its closing line matters. Text behind the final period is accepted; a different name, a
// missing period, a missing end word or a missing name is not.
TEST_F(GoalTest, TheClosingLineRepeatsTheName) {
  struct Case {
    const char* text;
    bool result;
  } cases[] = {
      {"mox G:\nend G.\n", true},  {"mox G:\nend G. whatever follows\n", true},
      {"mox G:\nend H.\n", false}, {"mox G:\nend G\n", false},
      {"mox G:\nG.\n", false},     {"mox G:\nend .\n", false},
      {"mox G:\n", false},
  };
  for (const Case& c : cases) {
    KitRun run = RunFragment(c.text, [](GoalFrame& nt, GoalState& g) { return ClosingLine(nt, g); });
    // A bad closing line aborts, unlike a bad header, so here returned itself carries the outcome
    // and the message is the same for each failing row.
    EXPECT_EQ(run.returned, c.result) << c.text;
    EXPECT_EQ(run.abort_message, c.result ? "" : "expected identifier or end") << c.text;
  }
}

// A section word commits the goal to at least one rule. Equivalent lines or an ignore clause do
// not count as one, even the complete "ignore -> 'a' ;".
TEST_F(GoalTest, ASectionWordWithoutARuleIsASyntaxError) {
  for (const char* text : {"mox G:\nscanner\nend G.\n", "mox G:\nparser\nend G.\n", "mox G:\ntransformer\nend G.\n",
                           "mox G:\nscanner equivalent 2 ;\nend G.\n", "mox G:\nscanner ignore ;\nend G.\n",
                           "mox G:\nscanner ignore -> 'a' ;\nend G.\n"}) {
    KitRun run = RunGoal(text);
    EXPECT_FALSE(run.returned) << text;
    // Only the start of the message is fixed; what follows "SyntaxError " is left open.
    EXPECT_TRUE(run.abort_message.starts_with("SyntaxError ")) << text << run.abort_message;
  }
}

// The messages of the goal that no whole file reaches (the whole files are
// in the shared message table).
TEST_F(GoalTest, TheGoalsMessagesOutsideWholeFilesHaveTheirText) {
  // The closing line (behind the goal check) is reached as a fragment, and
  // so is the ignore clause's ";" once more.
  KitRun ignore = RunFragment("mox G:\n", [](GoalFrame&, GoalState&) { return MOX2V2m14_err(5); });
  EXPECT_EQ(ignore.abort_message, "looking for ';' after whitespace rule");
  KitRun closing = RunFragment("mox G:\nend H.\n", [](GoalFrame& nt, GoalState& g) { return ClosingLine(nt, g); });
  EXPECT_EQ(closing.abort_message, "expected identifier or end");
  EXPECT_EQ(LastLine(closing.output), "expected identifier or end");
  KitRun silent = RunFragment("mox G:\n", [](GoalFrame&, GoalState&) { return MOX2V2m14_err(0); });
  // Number 0 must return true without aborting, while 3, which has no text of its own in this
  // test, must still abort.
  EXPECT_TRUE(silent.result) << "0 has no message";
  KitRun other = RunFragment("mox G:\n", [](GoalFrame&, GoalState&) { return MOX2V2m14_err(3); });
  EXPECT_FALSE(other.returned) << "another number aborts";
}

// A row per message of the environment, the type services and the rule
// heads: fragments until the rules that reach them are read.
TEST_F(GoalTest, EveryMessageOfTheEnvironmentTypesAndRuleHeadsHasItsText) {
  // The steps build on each other: declared reads the declarations, opened goes on to open a rule,
  // and rule does the same for rows that expect the rule head itself to fail. The && chains
  // matter, since a later part works on the environment the earlier one left in g.
  auto declared = [](GoalFrame& nt, GoalState& g) { return GoalDeclarations(nt, g); };
  // The opened rule is passed in by the caller, so that a row can go on to use its parts, as the
  // one for ntisdefined does with r.synthesized.
  auto opened = [](GoalFrame& nt, GoalState& g, OpenedRule& r) { return GoalDeclarations(nt, g) && OpenRule(nt, g, 0, r); };
  auto rule = [opened](GoalFrame& nt, GoalState& g) {
    OpenedRule r;
    return opened(nt, g, r);
  };
  // Makes a step that leaves an iteration. The first environment is fixed and the second is the
  // row's body; in the first row they differ only in the third child, {40} against an empty place.
  // The inner lambda copies its captures because it is run after exit has returned; body points to
  // a string literal, which lasts.
  auto exit = [declared](int32_t kind, const char* body) {
    return [declared, kind, body](GoalFrame& nt, GoalState& g) {
      LocalTree out;
      return declared(nt, g) &&
             ntexiter(kind, ReadTree("&0(@40:0[ty[1]], {40}, -, {0, 1}, lx(-, -))"), ReadTree(body), &out);
    };
  };
  struct Case {
    const char* text;
    // The rows hold lambdas of different types, and Step, a std::function, lets them share one
    // array.
    Step step;
    const char* message;
  } fragments[] = {
      {"mox G:\n", exit(0, "&0(@40:0[ty[1]], {40}, {40}, {0, 1}, lx(-, -))"), "updated identifiers not in iterator"},
      {"mox G:\n", exit(1, "&0(@41:0[ty[1]](@40:0[ty[1]]), {40, 41}, {41}, {0, 1}, lx(-, -))"),
       "oops, iterator redefs"},
      {"mox G:\n",
       [declared](GoalFrame& nt, GoalState& g) {
         // Asks for type code 1 with ty[2] in hand; the next row swaps the two, so each check is
         // made to fail by the other's type.
         return declared(nt, g) && ntchecktype(1, ReadTree("ty[2]"), g.environment.Share());
       },
       "integer type expected"},
      {"mox G:\n",
       [declared](GoalFrame& nt, GoalState& g) {
         return declared(nt, g) && ntchecktype(2, ReadTree("ty[1]"), g.environment.Share());
       },
       "boolean type expected"},
      {"mox G:\n",
       [declared](GoalFrame& nt, GoalState& g) {
         return declared(nt, g) && ntfactName(StringId("x"), g.environment.Share(), nullptr, nullptr, nullptr);
       },
       "undefined identifier: x"},
      {"mox G:\ntype T;\n",
       [declared](GoalFrame& nt, GoalState& g) {
         // T is found in the environment this time, but as a type. The row above has no
         // declaration of x, which is why the two messages differ.
         return declared(nt, g) && ntfactName(StringId("T"), g.environment.Share(), nullptr, nullptr, nullptr);
       },
       "invalid identifier in expression"},
      {"mox G:\ntype T;\nT\n", rule, "name T already defined"},
      {"mox G:\nr !a : int !a : int\n", rule, "new inherited attribute name expected here"},
      {"mox G:\nr !a ;\n", rule, "invalid inherited attribute type"},
      {"mox G:\nr !a : int ^a : int\n", rule, "new synthesized attribute name expected here"},
      {"mox G:\nr ^a ;\n", rule, "attribute type expected here"},
      {"mox G:\nr ^v : int\n",
       [opened](GoalFrame& nt, GoalState& g) {
         OpenedRule r;
         // The head declares ^v and nothing sets it before the check, so v is the attribute
         // reported.
         return opened(nt, g, r) && ntisdefined(0, r.synthesized.Share());
       },
       "undefined attribute v"},
  };
  for (const Case& c : fragments) {
    KitRun run = RunFragment(c.text, c.step);
    EXPECT_EQ(run.abort_message, c.message) << c.text;
    // The message has to arrive twice: as the reason of the abort and as the last line of the
    // output.
    EXPECT_EQ(LastLine(run.output), c.message) << c.text;
  }
}

// A row per message of the new variables and the tree patterns, reached
// through a pattern read in an opened rule r !a : int.
TEST_F(GoalTest, EveryMessageOfNewVariablesAndTreePatternsHasItsText) {
  // Reads a single pattern in the environment of the opened rule. The declarations put in front of
  // each row make n a node name of type E and a an int attribute, and the messages depend on this:
  // "< E >" fails because E is the type and not a node.
  auto pattern = [](GoalFrame& nt, GoalState& g) {
    OpenedRule r;
    return GoalDeclarations(nt, g) && OpenRule(nt, g, 0, r) &&
           ntrecogtree(true, 0, 1, nullptr, g.environment.Share(), -1, false, nullptr, nullptr);
  };
  // x : int bound in a first alternative, the pattern read in the next.
  auto reused = [](GoalFrame& nt, GoalState& g) {
    // Three environments are in play: the rule's own, first with x added as ty[1], and next, which
    // ntsplitalt makes from those two. The pattern must be read in next; in the rule's own
    // environment x would be a new name and the row would not reach its message.
    OpenedRule r;
    LocalTree first, next;
    return GoalDeclarations(nt, g) && OpenRule(nt, g, 0, r) &&
           ntnewvariable(true, StringId("x"), g.environment.Share(), ReadTree("ty[1]"), -1, &first, nullptr, nullptr,
                         nullptr) &&
           ntsplitalt(g.environment.Share(), first.Share(), &next) &&
           ntrecogtree(true, 0, 1, nullptr, next.Share(), -1, false, nullptr, nullptr);
  };
  std::string deep;
  // Eight nested openings without a closing one. The depth message has to come before the parser
  // can complain about a missing ">".
  for (int32_t i = 0; i < 8; ++i) deep += "< n ";
  struct Case {
    std::string text;
    Step step;
    const char* message;
  } fragments[] = {
      {"y @", pattern, "invalid iterator reference"},
      {"a @", pattern, "attribute type mismatch"},
      {"a", pattern, "attribute type mismatch"},
      {"x", reused, "attribute type mismatch"},
      {deep, pattern, "Tree too deep to parse"},
      {"< E >", pattern, "invalid node name"},
      {"< n ;", pattern, "ill-formed tree structure, looking for >"},
      {"< n > % a", pattern, "tree decoration already defined"},
      {";", pattern, "ill-formed tree to be recognized"},
      {"< n b c d e f h i j >", pattern, "too many subtrees in tree pattern"},
  };
  for (const Case& c : fragments) {
    // The row's text follows the rule head directly, so OpenRule must stop exactly where the
    // pattern begins.
    KitRun run = RunFragment("mox G:\ntype E (n);\nr !a : int\n" + c.text + "\n", c.step);
    EXPECT_EQ(run.abort_message, c.message) << c.text;
    EXPECT_EQ(LastLine(run.output), c.message) << c.text;
  }
}

// A row per message of the expression levels and their factors: an
// expression read in a rule, until the rule bodies that hold them are read.
TEST_F(GoalTest, EveryMessageOfTheExpressionsHasItsText) {
  // Builds a step for either kind of expression: ntboolex for an assertion, ntgexpn for a value of
  // any type. The flag and the prior identifier are copied into the step, as it runs after read
  // has returned.
  auto read = [](bool assertion, int32_t prior) {
    return [assertion, prior](GoalFrame& nt, GoalState& g) {
      OpenedRule r;
      LocalTree env, expr, type;
      return GoalDeclarations(nt, g) && OpenRule(nt, g, 0, r) &&
             (assertion ? ntboolex(prior, g.environment.Share(), &env, &expr)
                        : ntgexpn(prior, g.environment.Share(), &env, &expr, &type));
    };
  };
  auto value = read(false, 0);
  auto assertion = read(true, 0);
  // One name per type is at hand: x is an int, b a bool, s a tree and N a node of T, while u is a
  // synthesized tree that has no value yet. So "x = b" compares different types, "x : 3" names an
  // int that is already there, and "< N 3 >" puts a number where a subtree belongs.
  constexpr const char* kRule = "mox G:\ntype T (N);\nr !x : int !b : bool !s : tree ^u : tree\n";
  struct Case {
    const char* expression;
    // Only the first row needs the assertion reader: "x + 1" is a correct value, and it fails just
    // because a boolean is asked for.
    Step step;
    const char* message;
  } rows[] = {
      {"x + 1 ;", assertion, "boolean assertion expression expected"},
      {"b ` ;", value, "boolean expression value expected here"},
      {"b & ;", value, "boolean expression value expected here"},
      {"~ ;", value, "boolean expression value expected here"},
      {"x = ;", value, "another expression value expected here"},
      {"x < ;", value, "another expression value expected here"},
      {"x > ;", value, "another expression value expected here"},
      {"x # ;", value, "another expression value expected here"},
      {"x = b ;", value, "can't compare attribute values of different types"},
      {"+ ;", value, "integer expression value expected here"},
      {"- ;", value, "integer expression value expected here"},
      {"x + ;", value, "integer expression value expected here"},
      {"x - ;", value, "integer expression value expected here"},
      {"x * ;", value, "integer expression value expected here"},
      {"x / ;", value, "integer expression value expected here"},
      {"x \\ ;", value, "integer expression value expected here"},
      {"n : ;", value, "tree expression value expected here"},
      {"x : 3 ;", value, "tree name x already defined"},
      {"u : 3 ;", value, "invalid node name"},
      {"< T s > ;", value, "invalid node name"},
      {"< N 3 > ;", value, "subtrees must be tree type"},
      {"< N s ;", value, "invalid subtree or missing close '>'"},
      {"< N s s s s s s s s s > ;", value, "too many subtrees in tree constructor"},
      {"x @ ;", value, "invalid use of iterator"},
      {"(x ;", value, "ill-formed expression syntax, looking for ')'"},
  };
  for (const Case& c : rows) {
    KitRun run = RunFragment(std::string(kRule) + c.expression + "\n", c.step);
    EXPECT_EQ(run.abort_message, c.message) << c.expression;
    EXPECT_EQ(LastLine(run.output), c.message) << c.expression;
  }
  // "otherwise" after a prior identifier (the rule's own name stands in).
  KitRun otherwise = RunFragment(std::string(kRule) + "otherwise ;\n", [](GoalFrame& nt, GoalState& g) {
    // r.name is known only once the rule has been opened, so this step is written out; read takes
    // its prior identifier before the run starts.
    OpenedRule r;
    LocalTree env, expr;
    return GoalDeclarations(nt, g) && OpenRule(nt, g, 0, r) && ntboolex(r.name, g.environment.Share(), &env, &expr);
  });
  EXPECT_EQ(otherwise.abort_message, "syntax error");
  // A name updated in the current iteration, written without "@".
  KitRun plain = RunFragment(std::string(kRule) + "x ;\n", [](GoalFrame& nt, GoalState& g) {
    // The environment is unpacked, x is added to the updated set and the result is packed again
    // for ntgexpn. The new set must be stored in e.updated before Pack, or the packed environment
    // would still carry the old one; Then lets that assignment stand inside the && chain.
    OpenedRule r;
    AttrEnv e;
    LocalInt updated;
    LocalTree packed, env, expr, type;
    return GoalDeclarations(nt, g) && OpenRule(nt, g, 0, r) && e.Unpack(g.environment.Share()) &&
           fnaddset(StringId("x"), e.updated, &updated) && Then([&] { e.updated = updated.value; }) &&
           e.Pack(&packed) &&
           ntgexpn(0, packed.Take(), &env, &expr, &type);
  });
  EXPECT_EQ(plain.abort_message, "invalid use of iterator");
  EXPECT_EQ(LastLine(plain.output), "invalid use of iterator");
}

// A row per message of the call arguments and receivers: a call read in a
// rule, until the actions that hold calls are read.
TEST_F(CallTest, EveryMessageOfTheCallArgumentsAndReceiversHasItsText) {
  // f takes one inherited int and gives back an int and a set. The rows break this one way at a
  // time: "! 1 ! 2" has one inherited argument too many, "^ a ^ b ^ c" one synthesized too many,
  // and "! true" the wrong type. The closing p is the head of the rule in which the call is read.
  constexpr const char* kHead = "mox G:\nfunct f !int ^int ^set;\ntype T (N);\np\n";
  struct Case {
    CallCase call;
    const char* message;
  } rows[] = {
      {{"f ! ;", Callee::kLater}, "attribute expression expected here"},
      {{"f ^ a ;"}, "more inherited attributes expected"},
      {{"f ! ^ a ;"}, "attribute expression expected here"},
      {{"f ! true ^ a ;"}, "attribute type mismatch"},
      {{"f ! 1 ^ a ^ b ^ c ;"}, "definition has fewer synthesized attributes"},
      {{"f ! 1 ^ empty ^ b ;"}, "attribute type mismatch"},
      {{"f ! 1 ! 2 ^ a ;"}, "definition has fewer inherited attributes"},
  };
  for (const Case& c : rows) {
    // The double braces in the rows fill only the first members of CallCase; only the first row
    // names a callee other than the default.
    CallRead r = ReadCall(kHead, c.call);
    EXPECT_EQ(r.run.abort_message, c.message) << c.call.text;
    EXPECT_EQ(LastLine(r.run.output), c.message) << c.call.text;
  }
}

// A row per message of the scanner actions: an action read in a scanner rule
// t ^v : int (token number 2) that has set v once.
TEST_F(GoalTest, EveryMessageOfTheScannerActionsHasItsText) {
  // Two actions are read in turn, and the environment left by the first is handed to the second.
  // That is how "v = 2" finds v already set by "v = 1"; with the rule's own environment for both,
  // the second would look like a first assignment.
  auto action = [](GoalFrame& nt, GoalState& g) {
    OpenedRule r;
    LocalTree env, first, again;
    return GoalDeclarations(nt, g) && OpenRule(nt, g, 0, r, 2) &&
           ntscanact(g.environment.Share(), 2, &env, &first) && MatchToken(tok::kSemicolon) &&
           ntscanact(env.Take(), 2, nullptr, &again);
  };
  struct Case {
    const char* text;
    const char* message;
  } rows[] = {
      {"t @ = 1", "invalid scan iterator reference"},
      {"v = 2", "name v already defined"},
      {"g = 1", "invalid semantic action"},
  };
  for (const Case& c : rows) {
    // The fixed "v = 1 ;" stands in front of the row's text, so the first row is read as "v = 1 ;
    // t @ = 1".
    KitRun run =
        RunFragment(std::string("mox G:\nglobal g : int;\ntype T (n);\nt ^v : int\nv = 1 ; ") + c.text + "\n", action);
    EXPECT_EQ(run.abort_message, c.message) << c.text;
    EXPECT_EQ(LastLine(run.output), c.message) << c.text;
  }
}

// A row per message of the semantic actions and the error items: an action
// read in a rule, until the action blocks that hold them are read.
TEST_F(ActionTest, EveryMessageOfTheActionsAndErrorItemsHasItsText) {
  // The names cover the kinds an action may start with: f is a function with one synthesized int,
  // g a global, N a node name, and x is not declared. Each row ends with the "]" of the action
  // block, and the text between two "//" is an error item.
  constexpr const char* kHead = "mox G:\nfunct f ^int;\nglobal g : int;\ntype T (N);\np\n";
  struct Case {
    ActionCase action;
    // The blank at the start of " error message specification expected, ending with ]" belongs to
    // the expected text; the comparison is exact.
    const char* message;
  } rows[] = {
      {{"x @ = 1 ]"}, "invalid sem iterator reference"},
      {{"f ]"}, "invalid action call"},
      {{"x ]"}, "attribute evaluation expected"},
      {{"x = ]"}, "attribute expression value expected here"},
      {{"N = 1 ]"}, "invalid assertion"},
      {{"// 'a' ]"}, " error message specification expected, ending with ]"},
      {{"// f // ]"}, "invalid action call"},
      {{"// g @ = 1 // ]"}, "invalid err iterator reference"},
      {{"// g = 1 // ]"}, "invalid name use"},
      {{"// x = // ]"}, "attribute expression value expected here"},
  };
  for (const Case& c : rows) {
    ActionRead r = ReadAction(kHead, c.action);
    EXPECT_EQ(r.run.abort_message, c.message) << c.action.text;
    EXPECT_EQ(LastLine(r.run.output), c.message) << c.action.text;
  }
}

// A row per message of the parser rules, their terms and literals, the
// calls, and the transformer rules and their actions: whole files, and a
// literal after 120 scanner rules as a fragment until scanner rules are read.
TEST_F(ParserTest, EveryMessageOfTheParserAndTransformerRulesHasItsText) {
  // The transformer rows need a parser section first, so they share this smallest one: a single
  // empty rule for G, the grammar's own name. Each row then adds only the rule that is to fail.
  constexpr const char* kTransformers = "parser\nG -> ;\ntransformer\n";
  struct Case {
    std::string sections;
    const char* message;
  } files[] = {
      {"parser\nG ;", "ill-formed parser non-terminal"},
      {"parser\nG -> 'a'", "looking for ';' after parse rule"},
      {"parser\np ^v : int -> ;\nG -> p ;", "ill-formed parser rule syntax"},
      {"parser\nG -> ( 'a' ;", "ill-formed parser rule syntax, looking for ')'"},
      {"parser\nG !x : tree -> x : ;", "transformer nonterminal name expected"},
      {"parser\nG !n : int -> n : q ;", "'n' is expected to be a tree"},
      {"parser\np ^v : int -> ;\nG -> p q ;", "semantic action syntax problem"},
      {"parser\nG -> [ true", "looking for semantic action code ending with ]"},
      {std::string(kTransformers) + "t ;", "ill-formed transformer non-terminal"},
      {std::string(kTransformers) + "t -> ..", "looking for ';' after transformer rule"},
      {std::string(kTransformers) + "t -> ( .. ;", "ill-formed transformer rule syntax, looking for ')'"},
      {std::string(kTransformers) + "t -> .. ( [ true ] ;", "ill-formed transformer action, looking for ')'"},
  };
  for (const Case& c : files) {
    // These texts go through the whole goal, so a row must be correct up to the place where its
    // message arises; an earlier mistake would abort with another message.
    KitRun run = RunGoal("mox G:\n" + c.sections + "\nend G.\n");
    EXPECT_EQ(run.abort_message, c.message) << c.sections;
    EXPECT_EQ(LastLine(run.output), c.message) << c.sections;
  }
  Parsed literal = Parse("'q'", {}, {}, [](GoalFrame&, GoalState& g) {
    LocalTree env, token;
    LocalInt code;
    // AsAfterScannerRules puts the state where 120 scanner rules would have left it, without
    // reading them. The literal 'q' is 113 in ASCII, which lies below 120, and so its code
    // collides with a scanner token.
    return AsAfterScannerRules(g, 120) && ntpartoken(g.environment.Share(), &env, &token, &code);
  });
  EXPECT_EQ(literal.run.abort_message, "literal token code already taken by a scanner token");
  EXPECT_EQ(LastLine(literal.run.output), "literal token code already taken by a scanner token");
}

}  // namespace
}  // namespace mox::testing
