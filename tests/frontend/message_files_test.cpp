// Every message of the front end and the semantic checks, each reached by a
// whole grammar file of a few lines: the compile ends with the abort
// "====>> " and the exact text, the output's last line holds the text and
// the run is marked failed. Beside them the messages of the library that a
// grammar reaches: a full string table, runaway recursion and the generic
// syntax error's prefix.
#include <string>

#include "goal_harness.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/tables/string_table.h"
#include "runtime/trace/run_status.h"

namespace mox::testing {
namespace {

// A grammar whose goal G is read first, then the rules.
std::string Par(const std::string& rules, const std::string& declarations = "") {
  return "mox G:\n" + declarations + "parser\nG -> ;\n" + rules + "\nend G.\n";
}
std::string Scan(const std::string& rules, const std::string& declarations = "") {
  return "mox G:\n" + declarations + "scanner\n" + rules + "\nparser\nG -> ;\nend G.\n";
}
std::string Tra(const std::string& rules, const std::string& declarations = "type E (n);\n") {
  return "mox G:\n" + declarations + "parser\nG -> ;\ntransformer\n" + rules + "\nend G.\n";
}
// An expression assigned, and an assertion, in a rule with attributes of
// four types.
constexpr const char* kAttributes = "r !x : int !b : bool !s : tree ^u : tree -> ";
std::string Ex(const std::string& expression) {
  return Par(std::string(kAttributes) + "[ y = " + expression + " ] ;", "type T (N);\n");
}
std::string Ax(const std::string& assertion) {
  return Par(std::string(kAttributes) + "[ " + assertion + " ] ;", "type T (N);\n");
}

class MessageFileTest : public GoalTest {
 protected:
  void TearDown() override {
    GoalTest::TearDown();
    SetStringTableSize(kStringPoolWords, kStringIndexWords);
    ResetRunStatus();
  }

  // The compile of the text, which must stop with the message; the output's
  // last line is the message, or the given line.
  void ExpectStop(const std::string& text, const std::string& message, const std::string& last_line = "") {
    ResetRunStatus();
    alerts_shown.clear();
    KitRun run = RunGoal(text);
    EXPECT_FALSE(run.returned) << text;
    EXPECT_EQ(run.abort_message, message) << text;
    EXPECT_EQ(LastLine(run.output), last_line.empty() ? message : last_line) << text << "\n" << run.output;
    EXPECT_TRUE(RunFailed()) << text;
  }
};

TEST_F(MessageFileTest, EveryMessageEndsTheCompileWithItsText) {
  struct Row {
    std::string text;
    const char* message;
  } rows[] = {
      // Goal.
      {"mox G:\nscanner\nequivalent 0 ;\nA -> 'a' ;\nparser\nG -> A ;\nend G.\n", "Invalid equivalence class number"},
      {"mox G:\nscanner\nequivalent 16 'a' ;\nA -> 'a' ;\nparser\nG -> A ;\nend G.\n",
       "Invalid equivalence class number"},
      {"mox G:\nscanner\nequivalent 3 'aA' 'bB'\nA -> 'a' ;\nparser\nG -> A ;\nend G.\n",
       "Equivalent character strings expected"},
      {"mox G:\nscanner\nignore -> ' '\nA -> 'a' ;\nparser\nG -> A ;\nend G.\n",
       "looking for ';' after whitespace rule"},
      {"mox G:\ntype T;\nend G.\n", "There is no goal symbol"},
      {"mox G:\nparser\nG -> ;\nend H.\n", "expected identifier or end"},
      {"mox G:\nparser\nr -> ;\nG -> r ;\nend G.\n", "Goal name mismatch"},
      // Declarations.
      {"mox G:\ntype T, T;\nparser\nG -> ;\nend G.\n", "type name T already defined"},
      {"mox G:\ntype T (x, x);\nparser\nG -> ;\nend G.\n", "value already defined"},
      {"mox G:\ntype T (a b);\nparser\nG -> ;\nend G.\n", "ill-formed type name syntax, looking for ')'"},
      {"mox G:\ntype T\nparser\nG -> ;\nend G.\n", "looking for ';' after type name"},
      {"mox G:\ntype T;\nglobal T : int;\nparser\nG -> ;\nend G.\n", "global name T already defined"},
      {"mox G:\nglobal g ;\nparser\nG -> ;\nend G.\n", "type or value expected"},
      {"mox G:\nglobal g = 1\nparser\nG -> ;\nend G.\n", "looking for ';' after global name"},
      {"mox G:\ntype T (x);\nfunct x;\nparser\nG -> ;\nend G.\n", "function name x already defined"},
      {"mox G:\nfunct f !tree ^int 11;\nparser\nG -> ;\nend G.\n", "not a valid function number"},
      {"mox G:\nfunct f ^int !int 98;\nparser\nG -> ;\nend G.\n", "looking for ';' after function declaration"},
      {"mox G:\nglobal g : T;\nparser\nG -> ;\nend G.\n", "invalid or undefined type"},
      // Scanner.
      {Scan("A -> ('a' ;"), "ill-formed scanner syntax, looking for ')'"},
      {Scan("A -> 'a'..'bc' ;"), "ordered quoted char range end expected here"},
      {Scan("A -> [ x = 1 ) ;"), "looking for semantic action code or ]"},
      {Scan("A -> 'a' ;\nA -> 'b' ;"), "token name A already defined"},
      {Scan("T -> 'a' ;", "type T;\n"), "token name T already defined"},
      {Scan("A 'a' ;"), "ill-formed scanner token syntax, looking for '->'"},
      {Scan("A -> 'a' )"), "looking for ';' after scanner rule"},
      {Scan("A ^v : int -> 'a' [ v = 1 ] -> 'b' ;"), "undefined attribute v"},
      {Scan("A -> [ A @= 1 ] ;"), "invalid scan iterator reference"},
      {Scan("A ^v : int -> [ v = 1 ; v = 2 ] ;"), "name v already defined"},
      {Scan("A -> [ g = 1 ] ;", "global g : int;\n"), "invalid semantic action"},
      // Environment and types.
      {Par("r -> [ k = 1 ] ( [ f ^ k @ ] ) ;", "funct f ^int;\n"), "updated identifiers not in iterator"},
      {Par("r -> ( [ x = 1 ; f ^ x @ ] ) * ;", "funct f ^int;\n"), "oops, iterator redefs"},
      {Ex("true + 1"), "integer type expected"},
      {Ex("1 ` true"), "boolean type expected"},
      {Ex("z"), "undefined identifier: z"},
      {Ex("T"), "invalid identifier in expression"},
      // Rule heads.
      {Par("G -> ;", ""), "name G already defined"},
      {Par("r !a : int !a : int -> ;"), "new inherited attribute name expected here"},
      {Par("r !a ; -> ;"), "invalid inherited attribute type"},
      {Par("r !a : int ^a : int -> ;"), "new synthesized attribute name expected here"},
      {Par("r ^a -> ;"), "attribute type expected here"},
      // New variables and patterns.
      {Tra("t -> y @ ;"), "invalid iterator reference"},
      {Tra("t !a : int -> ( a @ ) * ;"), "attribute type mismatch"},
      {Tra("t !a : int -> a ;"), "attribute type mismatch"},
      {Tra("t -> .. [ x = 1 ] -> x ;"), "attribute type mismatch"},
      {Tra("t -> < n < n < n < n < n < n < n < n > > > > > > > > ;"), "Tree too deep to parse"},
      {Tra("t -> < E > ;"), "invalid node name"},
      {Tra("t -> < n ;"), "ill-formed tree structure, looking for >"},
      {Tra("t !a : tree -> < n > % a ;"), "tree decoration already defined"},
      {Tra("t -> ;"), "ill-formed tree to be recognized"},
      {Tra("t -> < n b c d e f h i j > ;"), "too many subtrees in tree pattern"},
      // Expressions.
      {Ax("x + 1"), "boolean assertion expression expected"},
      {Ax("x otherwise"), "syntax error"},
      {Ex("b `"), "boolean expression value expected here"},
      {Ex("b &"), "boolean expression value expected here"},
      {Ex("~"), "boolean expression value expected here"},
      {Ex("x ="), "another expression value expected here"},
      {Ex("x <"), "another expression value expected here"},
      {Ex("x >"), "another expression value expected here"},
      {Ex("x #"), "another expression value expected here"},
      {Ex("x = b"), "can't compare attribute values of different types"},
      {Ex("+"), "integer expression value expected here"},
      {Ex("-"), "integer expression value expected here"},
      {Ex("x +"), "integer expression value expected here"},
      {Ex("x -"), "integer expression value expected here"},
      {Ex("x *"), "integer expression value expected here"},
      {Ex("x /"), "integer expression value expected here"},
      {Ex("x \\"), "integer expression value expected here"},
      {Ex("n :"), "tree expression value expected here"},
      {Ex("x : 3"), "tree name x already defined"},
      {Ex("u : 3"), "invalid node name"},
      {Ex("< T s >"), "invalid node name"},
      {Ex("< N 3 >"), "subtrees must be tree type"},
      {Ex("< N s"), "invalid subtree or missing close '>'"},
      {Ex("< N s s s s s s s s s >"), "too many subtrees in tree constructor"},
      {Ex("x @"), "invalid use of iterator"},
      {Par(std::string(kAttributes) + "[ y = 1 ] ( [ f ^ y @ ; z = y ] ) * ;",
                                      "type T (N);\nfunct f ^int;\n"), "invalid use of iterator"},
      {Ex("( x"), "ill-formed expression syntax, looking for ')'"},
      // Calls.
      {Par("r -> q ! ;\nq -> ;"), "attribute expression expected here"},
      {Par("p !a : int -> ;\nr -> p ! ;"), "attribute expression expected here"},
      {Par("r -> [ f ^ a ] ;", "funct f !int ^int ^set;\n"), "more inherited attributes expected"},
      {Par("r -> [ f ! ^ a ] ;", "funct f !int ^int ^set;\n"), "attribute expression expected here"},
      {Par("r -> [ f ! true ^ a ] ;", "funct f !int ^int ^set;\n"), "attribute type mismatch"},
      {Par("r -> [ f ! 1 ^ a ^ b ^ c ] ;", "funct f !int ^int ^set;\n"), "definition has fewer synthesized attributes"},
      {Par("r -> [ f ! 1 ^ empty ^ b ] ;", "funct f !int ^int ^set;\n"), "attribute type mismatch"},
      {Par("r -> [ f ! 1 ! 2 ^ a ] ;", "funct f !int ^int ^set;\n"), "definition has fewer inherited attributes"},
      // Actions and error items.
      {Par("r -> [ x @= 1 ] ;"), "invalid sem iterator reference"},
      {Par("r -> [ f ] ;", "funct f ^int;\n"), "invalid action call"},
      {Par("r -> [ x ] ;"), "attribute evaluation expected"},
      {Par("r -> [ x = ] ;"), "attribute expression value expected here"},
      {Par("r -> [ N = 1 ] ;", "type T (N);\n"), "invalid assertion"},
      {Par("r -> [ // 'a' ] ;"), " error message clause expected, ending with ]"},
      {Par("r -> [ // f // ] ;", "funct f ^int;\n"), "invalid action call"},
      {Par("r -> [ // g @= 1 // ] ;", "global g : int;\n"), "invalid err iterator reference"},
      {Par("r -> [ // g = 1 // ] ;", "global g : int;\n"), "invalid name use"},
      {Par("r -> [ // x = // ] ;"), "attribute expression value expected here"},
      // Parser rules and calls.
      {"mox G:\nparser\nG ;\nend G.\n", "ill-formed parser non-terminal"},
      {"mox G:\nparser\nG -> 'a'\nend G.\n", "looking for ';' after parse rule"},
      {Par("p ^v : int -> ;\nr -> p ;"), "ill-formed parser rule syntax"},
      {Par("r -> ( 'a' ;"), "ill-formed parser rule syntax, looking for ')'"},
      {Par("r !x : tree -> x : ;"), "transformer nonterminal name expected"},
      {Par("r !n : int -> n : q ;"), "'n' is expected to be a tree"},
      {Par("p ^v : int -> ;\nr -> p q ;"), "semantic action syntax problem"},
      {Par("r -> [ true"), "looking for semantic action code ending with ]"},
      // Transformer rules.
      {Tra("t ;"), "ill-formed transformer non-terminal"},
      {Tra("t -> .."), "looking for ';' after transformer rule"},
      {Tra("t -> ( .. ;"), "ill-formed transformer rule syntax, looking for ')'"},
      {Tra("t -> .. ( [ true ] ;"), "ill-formed transformer action, looking for ')'"},
  };
  for (const Row& row : rows) ExpectStop(row.text, row.message);
}

// A literal whose string id a scanner rule's token number reached: the
// literal's text is entered by the equivalence line, before the rules.
TEST_F(MessageFileTest, ALiteralCodeTakenByAScannerTokenStops) {
  std::string text = "mox G:\nscanner\nequivalent 1 'q' ;\n";
  for (int i = 1; i < 200; ++i) text += "T" + std::to_string(i) + " -> 'a' ;\n";
  ExpectStop(text + "parser\nG -> 'q' ;\nend G.\n", "literal token code already taken by a scanner token");
}

// The string table shrunk until the grammar's long name no longer fits. The
// library's aborts write their line with the abort's mark.
TEST_F(MessageFileTest, AFullStringTableStopsTheCompile) {
  ASSERT_TRUE(SetStringTableSize(48, kStringIndexWords));
  ExpectStop(Par("averyveryverylongrulenamethatfillsthestringtable -> ;"
                 ), "String table full", "====>> String table full");
}

// Parentheses nested in a parser rule until the guard on nested
// nonterminals fires: an abort, never a crash.
TEST_F(MessageFileTest, ParenthesesNestedTooDeepStopWithRunawayRecursion) {
  ExpectStop(Par("r -> " + std::string(3000, '(') + "'a'" + std::string(3000, ')') + " ;"), "Runaway Recursion",
             "====>> Runaway Recursion");
  FreeSaturatedNodes();
}

// A failure after a group took a token: the generic syntax error, whose text
// goes on with the nonterminals that were open.
TEST_F(MessageFileTest, AFailureAfterATakenTokenIsTheGenericSyntaxError) {
  const char* texts[] = {
      "mox G:\nscanner\nA -> 'ab' ;\nparser\nG -> ;\nend G.\n",
      "mox G:\nscanner\nA -> 'b'..'a' ;\nparser\nG -> ;\nend G.\n",
      "mox G:\nscanner\nA 2 -> 'a' ;\nparser\nG -> ;\nend G.\n",
      "mox G:\nparser\nG -> 'a' $ ;\nend G.\n",
      "mox G:\ntype E (n);\nparser\nG -> ;\ntransformer\nt -> < n > % ;\nend G.\n",
  };
  for (const char* text : texts) {
    ResetRunStatus();
    alerts_shown.clear();
    KitRun run = RunGoal(text);
    EXPECT_FALSE(run.returned) << text;
    EXPECT_TRUE(run.abort_message.starts_with("SyntaxError ")) << text << "\n" << run.abort_message;
    EXPECT_TRUE(LastLine(run.output).starts_with("====>> SyntaxError ")) << text << "\n" << run.output;
    EXPECT_TRUE(RunFailed()) << text;
  }
}

}  // namespace
}  // namespace mox::testing
