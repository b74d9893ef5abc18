// Attribute expressions read from grammar text inside an opened rule: the
// operator levels, the factors, their trees and types, and their messages.
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "compiler/frontend/expressions.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/types.h"
#include "goal_harness.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"
#include "rule_harness.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

// Declarations and a rule head naming what the rows use.
constexpr const char* kRule =
    "mox G:\ntype T (N, P);\n"
    "r !x : int !y : int !z : int !b : bool !c : bool !d : bool !s : tree !t : tree ^i : int ^u : tree\n";

// Names no head or declaration yields: f and g of a free type, h of a bool
// type that is not the table's own tree (as a bound free type is), w of type
// int updated in the current iteration; all defined.
bool AddTestNames(GoalState& g) {
  // A working copy of the environment's parts. Each add below builds on the table and sets the
  // previous one left here, and g sees nothing of it until the parts are packed again at the end.
  AttrEnv e;
  if (!e.Unpack(g.environment.Share())) return false;
  // Enters one name as a variable node of the given type, written in the tree notation, and marks
  // it defined. The table and the sets aren't changed in place: each call hands back a new one,
  // which must be stored in e or the addition is lost.
  auto add = [&](const char* name, const char* type, bool updated) {
    int32_t id = StringId(name);
    LocalTree longer;
    LocalInt defined, changed;
    fnlxintoat2(id, e.table.Share(), BuildNode(code::kVr, fnmakestrtree(id), ReadTree(type)), &longer);
    // The table is lent to the call with Share and replaced only afterwards by the longer one.
    e.table = longer.Take();
    fnaddset(id, e.defined, &defined);
    e.defined = defined.value;
    // Being updated is recorded in a set apart from being defined, so w ends up in both. That is
    // what lets `w @ + 1` be read while `w + 1` and `x @` are refused as an invalid use of the
    // iterator.
    if (updated) {
      fnaddset(id, e.updated, &changed);
      e.updated = changed.value;
    }
  };
  add("f", "tf", false);
  add("g", "tf", false);
  add("h", "ty[2]", false);
  add("w", "ty[1]", true);
  LocalTree packed;
  e.Pack(&packed);
  // From here on an expression read with g.environment can see the four names.
  g.environment = packed.Take();
  return true;
}

// {x} in an expected text stands for the table entry of x after the read.
std::string Expand(const std::string& text, const Ref<trees>& env) {
  // Copies the text piece by piece. For `ad({x}, cn[1](ty[1]))` it takes `ad(`, then the printed
  // entry of x, then the tail `, cn[1](ty[1]))`. The rows can so name an entry without spelling
  // out its tree, and a text without braces comes back unchanged.
  std::string out;
  std::regex name(R"(\{(\w+)\})");
  // Marks the end of what has been copied so far; the plain text between two matches runs from
  // here to the next match.
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    LocalTree entry;
    // A name missing from the table gives `(absent)`, so the comparison fails with a readable text
    // instead of an empty gap.
    out += ntlookup(StringId((*it)[1].str()), env.Share(), &entry) ? TreeText(entry.get()) : "(absent)";
    last = (*it)[0].second;
  }
  // Adds what follows the last match, or the whole text when there was none.
  out.append(last, text.cend());
  return out;
}

// Selects the entry point: kValue reads with ntgexpn, which also hands back a type, and kAssertion
// with ntboolex, which doesn't.
enum LevelKind { kValue, kAssertion };

// What one read leaves for the checks. The trees are local to the run's body, so they are turned
// into text there and only the texts are carried out.
struct Read {
  KitRun run;
  std::string tree, type, expected_tree;
  // Starts false, so a read that stops before the end of the body can't pass for one that left the
  // right token.
  bool rest_ok = false;
};

class Expressions : public GoalTest {
 protected:
  // The expression in the rule, with the prior identifier ("" 0, "-" -1,
  // else that name); the token after it must be `rest`.
  Read Parse(LevelKind level, const std::string& prior, const std::string& text, int32_t rest,
             const std::string& expected = "") {
    Read r;
    // The declarations come first and then the rule head, in the order the fragment holds them;
    // the expression is what remains. The body fills r through its reference, and the run's own
    // outcome is stored when it is over.
    r.run = RunFragment(std::string(kRule) + text + "\n", [&](GoalFrame& nt, GoalState& g) {
      OpenedRule rule;
      if (!(GoalDeclarations(nt, g) && OpenRule(nt, g, 0, rule))) return false;
      // The test's own look-ups must not change the scanner's last string,
      // which tells a reserved word from an identifier.
      int32_t recent = RecentStrx;
      // The prior identifier is one the caller has already consumed. With x as prior, `- 1` is
      // read as x minus 1 and not as a signed number. With -1, `x : 3` stops before the colon and
      // gives x, where 0 would take it as the naming of a tree.
      int32_t id = prior.empty() ? 0 : prior == "-" ? -1 : StringId(prior);
      if (!AddTestNames(g)) return false;
      // Restored after the last look-up and before the read, since both StringId above and
      // AddTestNames look up strings.
      RecentStrx = recent;
      LocalTree env, expr, type;
      // The new environment goes to env and the one in g stays as it was, so the expected text has
      // to be expanded from env.
      bool ok = level == kValue ? ntgexpn(id, g.environment.Share(), &env, &expr, &type)
                                : ntboolex(id, g.environment.Share(), &env, &expr);
      // A quiet failure ends the body with false and no message. A fault with a message doesn't
      // come back here at all: it ends the run, and `returned` is then false.
      if (!ok) return false;
      r.tree = TreeText(expr.get());
      // An assertion yields no type, so its rows expect an empty text here.
      r.type = type.get() ? TreeText(type.get()) : "";
      r.expected_tree = Expand(expected, env.Share());
      r.rest_ok = NexToken == rest;
      return true;
    });
    return r;
  }
};

// The rows fix how operators bind: `b ` c & d` gives or(b, an(c, d)), `x - y - z` groups from the
// left, and the sign in `- x * y` covers the whole product. Comparisons don't chain, so `x = y =
// z` stops at the second equals sign. Subtrees nest with the last one outermost and a count on
// each link: `< P s t >` gives ca[2] around ca[1].
TEST_F(Expressions, EachTextGivesItsTreeAndType) {
  struct Case {
    LevelKind level;
    const char* prior;
    const char* text;
    const char* tree;  // {x}: the entry of x
    const char* type;
    // Most expressions are closed by a semicolon; a row names another token where the read must
    // stop earlier.
    int32_t rest = tok::kSemicolon;
  } cases[] = {
      {kValue, "", "b ` c & d ;", "or({b}, an({c}, {d}))", "ty[2]"},
      {kValue, "", "b & c ` d ;", "or(an({b}, {c}), {d})", "ty[2]"},
      {kValue, "", "~ x = y ;", "no(eq({x}, {y}))", "ty[2]"},
      {kValue, "", "~ ~ b ;", "no(no({b}))", "ty[2]"},
      {kValue, "", "x = y = z", "eq({x}, {y})", "ty[2]", tok::kEquals},
      {kValue, "", "x < y ;", "ls({x}, {y})", "ty[2]"},
      {kValue, "", "x > y ;", "gr({x}, {y})", "ty[2]"},
      {kValue, "", "x # y ;", "ne({x}, {y})", "ty[2]"},
      {kValue, "", "x - y - z ;", "su(su({x}, {y}), {z})", "ty[1]"},
      {kValue, "", "x + y - z ;", "su(ad({x}, {y}), {z})", "ty[1]"},
      {kValue, "", "x / y * z ;", "mp(dv({x}, {y}), {z})", "ty[1]"},
      {kValue, "", "x \\ y ;", "md({x}, {y})", "ty[1]"},
      {kValue, "", "- x * y ;", "ng(mp({x}, {y}))", "ty[1]"},
      {kValue, "", "+ x ;", "{x}", "ty[1]"},
      {kValue, "", "x + (- y) ;", "ad({x}, ng({y}))", "ty[1]"},
      {kValue, "", "s ;", "{s}", "ty[3]"},
      {kValue, "", "s = t ;", "eq({s}, {t})", "ty[2]"},
      {kValue, "", "s < t ;", "ls({s}, {t})", "ty[2]"},
      {kValue, "", "f = 1 ;", "eq(vr[\"f\"](ty[1]), cn[1](ty[1]))", "ty[2]"},
      {kValue, "", "f ;", "vr[\"f\"](tf)", "tf"},
      {kValue, "", "f + 1 ;", "ad(vr[\"f\"](tf), cn[1](ty[1]))", "tf"},
      {kAssertion, "", "otherwise ;", "cn[1](ty[2])", ""},
      {kAssertion, "", "x = 1 ;", "eq({x}, cn[1](ty[1]))", ""},
      {kValue, "-", "x : 3", "{x}", "ty[1]", tok::kColon},
      {kValue, "-", "x + n : 2 ;", "ad({x}, ca(as(cn[2](ty[1]), ty[1], vr[\"n\"](ty[1]), -), vr[\"n\"](ty[1])))",
       "ty[1]"},
      {kValue, "x", "- 1 ;", "su({x}, cn[1](ty[1]))", "ty[1]"},
      {kValue, "", "n : 3 ;", "ca(as(cn[3](ty[1]), ty[1], vr[\"n\"](ty[1]), -), vr[\"n\"](ty[1]))", "ty[1]"},
      {kValue, "", "i : 3 ;", "ca(as(cn[3](ty[1]), ty[1], {i}, -), {i})", "ty[1]"},
      {kValue, "", "n : y + 1 ;", "ad(ca(as({y}, ty[1], vr[\"n\"](ty[1]), -), vr[\"n\"](ty[1])), cn[1](ty[1]))",
       "ty[1]"},
      {kValue, "", "< N > ;", "bt(bt(-, -, -), bt(-, -, -), nn[\"N\"])", "ty[3]"},
      {kValue, "", "< P s t > ;", "bt[1](ca[2](ca[1](bt(-, -, -), {s}), {t}), bt(-, -, -), nn[\"P\"])", "ty[3]"},
      {kValue, "", "< N f > ;", "bt(ca[1](bt(-, -, -), vr[\"f\"](ty[3])), bt(-, -, -), nn[\"N\"])", "ty[3]"},
      {kValue, "", "< N s > % 5 ;", "bt(ca[1](bt(-, -, -), {s}), nn(cn[5](ty[1]), ty[1], ty[3]), nn[\"N\"])",
       "ty[3]"},
      {kValue, "", "< N s > % g + 1 = t ;",
       "eq(bt(ca[1](bt(-, -, -), {s}), nn(ad(vr[\"g\"](tf), cn[1](ty[1])), tf, ty[3]), nn[\"N\"]), {t})", "ty[2]"},
      {kValue, "", "w @ + 1 ;", "ad({w}, cn[1](ty[1]))", "ty[1]"},
      {kValue, "", "0 ;", "cn(ty[1])", "ty[1]"},
      {kValue, "", "7 ;", "cn[7](ty[1])", "ty[1]"},
      {kValue, "", "false ;", "cn(ty[2])", "ty[2]"},
      {kValue, "", "true ;", "cn[1](ty[2])", "ty[2]"},
      {kValue, "", "empty ;", "cn(ty[4])", "ty[4]"},
      {kValue, "", "vacant ;", "cn(ty[5])", "ty[5]"},
      {kValue, "", "nome ;", "cn(ty[6])", "ty[6]"},
      {kValue, "", "<> ;", "bt(-, -, -)", "ty[3]"},
      {kValue, "", "((x)) ;", "{x}", "ty[1]"},
  };
  for (const Case& c : cases) {
    Read r = Parse(c.level, c.prior, c.text, c.rest, c.tree);
    // Asserted, because after a failed read the texts are empty and the comparisons below would
    // only repeat the failure.
    ASSERT_TRUE(r.run.result) << c.text << ": " << r.run.abort_message;
    EXPECT_EQ(r.tree, r.expected_tree) << c.text;
    EXPECT_EQ(r.type, c.type) << c.text;
    EXPECT_TRUE(r.rest_ok) << c.text << ": the token after the expression";
  }
}

// The generic syntax error's message begins so.
constexpr const char* kSyntaxError = "SyntaxError ";

// Each row is a fault that ends the run with a message. Many turn on a missing operand: the
// operand's own read fails quietly, and the level that needed it words the message, so `b & ;`
// asks for a boolean value and `x * ;` for an integer one.
TEST_F(Expressions, EachFaultStopsWithItsMessage) {
  struct Case {
    LevelKind level;
    const char* prior;
    const char* text;
    const char* message;  // kSyntaxError: the generic syntax error
  } cases[] = {
      {kAssertion, "x", "otherwise ;", "syntax error"},
      {kAssertion, "", "x + 1 ;", "boolean assertion expression expected"},
      {kAssertion, "", "f ;", "boolean assertion expression expected"},
      {kAssertion, "", "h ;", "boolean assertion expression expected"},
      {kAssertion, "", ";", "boolean assertion expression expected"},
      {kValue, "", "b ` ;", "boolean expression value expected here"},
      {kValue, "", "b & ;", "boolean expression value expected here"},
      {kValue, "", "~ ;", "boolean expression value expected here"},
      {kValue, "", "x ` b ;", "boolean type expected"},
      {kValue, "", "b & x ;", "boolean type expected"},
      {kValue, "", "~ x ;", "boolean type expected"},
      {kValue, "", "x = ;", "another expression value expected here"},
      {kValue, "", "x < ;", "another expression value expected here"},
      {kValue, "", "x > ;", "another expression value expected here"},
      {kValue, "", "x # ;", "another expression value expected here"},
      {kValue, "", "x = b ;", "can't compare attribute values of different types"},
      {kValue, "", "s # x ;", "can't compare attribute values of different types"},
      {kValue, "", "+ ;", "integer expression value expected here"},
      {kValue, "", "- ;", "integer expression value expected here"},
      {kValue, "", "x + - y ;", "integer expression value expected here"},
      {kValue, "", "x - ;", "integer expression value expected here"},
      {kValue, "", "x * ;", "integer expression value expected here"},
      {kValue, "", "x / ;", "integer expression value expected here"},
      {kValue, "", "x \\ ;", "integer expression value expected here"},
      {kValue, "", "x * true ;", "integer type expected"},
      {kValue, "", "b + 1 ;", "integer type expected"},
      {kValue, "", "- s ;", "integer type expected"},
      {kValue, "x", "~ b ;", kSyntaxError},
      {kValue, "", "n : ;", "tree expression value expected here"},
      {kValue, "", "x : 3 ;", "tree name x already defined"},
      {kValue, "", "n : 1 + n : 2 ;", "tree name n already defined"},
      {kValue, "", "u : 3 ;", "invalid node name"},
      {kValue, "", "i : true ;", "invalid node name"},
      {kValue, "", "< N 3 > ;", "subtrees must be tree type"},
      {kValue, "", "< T s > ;", "invalid node name"},
      {kValue, "", "< Q s > ;", "invalid node name"},
      {kValue, "", "< x s > ;", "invalid node name"},
      {kValue, "", "< ; ", "invalid node name"},
      {kValue, "", "< N s ;", "invalid subtree or missing close '>'"},
      {kValue, "", "< N s > % ;", kSyntaxError},
      {kValue, "", "x @ ;", "invalid use of iterator"},
      {kValue, "", "w + 1 ;", "invalid use of iterator"},
      {kValue, "", "(x ;", "ill-formed expression syntax, looking for ')'"},
      {kValue, "", "( ;", kSyntaxError},
      {kValue, "", "q ;", "undefined identifier: q"},
  };
  for (const Case& c : cases) {
    Read r = Parse(c.level, c.prior, c.text, tok::kSemicolon);
    // Tells a fault that ended the run from a quiet failure, where the body does return.
    EXPECT_FALSE(r.run.returned) << c.text;
    // Compares the pointers, not the characters, so a row must use the constant itself to be
    // checked by its beginning. A row with a literal of its own is compared in full.
    if (c.message == kSyntaxError) {
      EXPECT_TRUE(r.run.abort_message.starts_with(kSyntaxError)) << c.text << ": " << r.run.abort_message;
    } else {
      EXPECT_EQ(r.run.abort_message, c.message) << c.text;
    }
  }
}

// The counterpart of the faults above: where no expression begins, ntgexpn returns false without a
// message and leaves it to the caller whether one was required. The word `otherwise` is accepted
// only as an assertion, which is why it is no value here.
TEST_F(Expressions, AReservedWordIsNoFactorAndFailsQuietly) {
  for (const char* text : {"otherwise ;", "table ;", ";"}) {
    Read r = Parse(kValue, "", text, tok::kSemicolon);
    EXPECT_TRUE(r.run.returned) << text;
    EXPECT_FALSE(r.run.result) << text;
    EXPECT_EQ(r.run.abort_message, "") << text;
  }
}

// Code generation writes at most eight subtrees: a ninth is refused.
TEST_F(Expressions, EightSubtreesAreAcceptedANinthIsRefused) {
  std::string eight = "< N s s s s s s s s > ;";
  Read r = Parse(kValue, "", eight, tok::kSemicolon);
  ASSERT_TRUE(r.run.result) << r.run.abort_message;
  // Only the beginning is compared. The outermost link carries the full count, so ca[8] around
  // ca[7] shows that all eight subtrees were taken.
  EXPECT_TRUE(r.tree.starts_with("bt(ca[8](ca[7](")) << r.tree;
  Read nine = Parse(kValue, "", "< N s s s s s s s s s > ;", tok::kSemicolon);
  EXPECT_FALSE(nine.run.returned);
  EXPECT_EQ(nine.run.abort_message, "too many subtrees in tree constructor");
}

TEST_F(Expressions, ANamedTreeEntersANewNameOnceAndDefinesIt) {
  std::string entry, before;
  // Both start as the opposite of what is expected, so a body that never sets them can't satisfy
  // the checks.
  bool defined = false, defined_before = true;
  KitRun run = RunFragment(std::string(kRule) + "n : 3 ;\n", [&](GoalFrame& nt, GoalState& g) {
    OpenedRule rule;
    LocalTree env, expr, type, old_entry, new_entry;
    AttrEnv start, after;
    // Reads without AddTestNames and looks up names only after the expression, so the scanner's
    // last string needs no saving here as it does in Parse.
    bool ok = GoalDeclarations(nt, g) && OpenRule(nt, g, 0, rule) &&
              ntgexpn(0, g.environment.Share(), &env, &expr, &type);
    // Looked up after the read on purpose: it shows that the environment passed in was left alone
    // and that the new name exists only in the one handed back.
    before = ntlookup(StringId("n"), g.environment.Share(), &old_entry) ? TreeText(old_entry.get()) : "(absent)";
    entry = ntlookup(StringId("n"), env.Share(), &new_entry) ? TreeText(new_entry.get()) : "(absent)";
    // The table entry and the defined set are separate records, so both are checked; a name could
    // be in the table without counting as defined.
    defined_before = start.Unpack(g.environment.Share()) && fninset(StringId("n"), start.defined);
    defined = after.Unpack(env.Share()) && fninset(StringId("n"), after.defined);
    return ok;
  });
  ASSERT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(before, "(absent)");
  EXPECT_EQ(entry, "vr[\"n\"](ty[1])");
  EXPECT_FALSE(defined_before);
  EXPECT_TRUE(defined);
}

// Parentheses nested past the runaway guard end the compile with its
// message, not with a crash of the stack. Every level holds the
// environment, so its nodes pass a count of 255 and become permanent; the
// test frees them and what they hold.
TEST_F(Expressions, DeepParenthesesReachTheRunawayGuard) {
  // The parentheses are balanced, so nothing but their depth can stop the read; the shallow
  // `((x))` among the rows above is accepted.
  std::string text = std::string(2000, '(') + "x" + std::string(2000, ')') + " ;";
  Read r = Parse(kValue, "", text, tok::kSemicolon);
  // Expectations, not assertions, because an assertion that fails leaves the test at once and
  // would skip the freeing of the nodes at its end.
  EXPECT_FALSE(r.run.returned);
  EXPECT_EQ(r.run.abort_message, "Runaway Recursion");
  // The debug text can be very long at this depth, so a failure shows only its first 300
  // characters.
  EXPECT_TRUE(Has(r.run.debug, "RunawayRecur calling ")) << r.run.debug.substr(0, 300);
  FreeSaturatedNodes();
}

}  // namespace
}  // namespace mox::testing
