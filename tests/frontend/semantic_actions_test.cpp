// Semantic actions: one action of a rule's action block, its tree, its flag
// and the environment after it, and the refusals.
#include <string>
#include <vector>

#include "action_harness.h"
#include "compiler/frontend/token_codes.h"

namespace mox::testing {


namespace {

// f is numbered, h not; both take a tree and give an int; o takes an int. The rule has
// the attributes a (int), s (tree) and u (tree, synthesized).
constexpr const char* kHead =
    "mox G:\nfunct f !tree ^int 31; h !tree ^int; o !int;\nglobal g : int;\ntype T (N);\np !a : int !s : tree ^u : tree\n";

// The entry of s: the head's chain node.
constexpr const char* kS = "at[\"s\"](at[\"a\"](-, -, ty[1]), -, ty[3])";

// er(do(... do(ot(-), i1) ..., in), sl[9]) of the items.
std::string ErrorClause(const std::vector<std::string>& items) {
  std::string list = "ot(-)";
  for (const std::string& item : items) list = "do(" + list + ", " + item + ")";
  return "er(" + list + ", sl[9])";
}

TEST_F(ActionTest, EachActionGivesItsTreeAndFlag) {
  const std::string s = kS;
  struct Case {
    ActionCase action;
    std::string tree;
    bool unfailing;
    const char* defined = "";
    const char* updated = "";
  } cases[] = {
      {{"x = 1 ]", {}, -1, {"x"}}, "as(cn[1](ty[1]), ty[1], vr[\"x\"](ty[1]), sl[9])", true, "x"},
      {{"x = 1 ]", {{"x", "ty[1]"}}, -1, {"x"}}, "mt(eq(vr[\"x\"](ty[1]), cn[1](ty[1])), sl[9])", false, "x"},
      {{"x = 1 ]", {}, 7, {"x"}}, "as(cn[1](ty[1]), ty[1], sa[\"x\"](7, ty[1]), sl[9])", true, "x"},
      // "@" updates the defined variable itself and leaves U alone.
      {{"x @ = x + 1 ]", {{"x", "ty[1]"}}, -1, {"x"}},
       "as(ad(vr[\"x\"](ty[1]), cn[1](ty[1])), ty[1], vr[\"x\"](ty[1]), sl[9])", true, "x"},
      {{"a @ = 2 ]", {}, -1, {"a"}}, "as(cn[2](ty[1]), ty[1], at[\"a\"](-, -, ty[1]), sl[9])", true, "a"},
      {{"u = s ]", {}, -1, {"u"}}, "as(" + s + ", ty[3], at[\"u\"](-, tk[-1], ty[3]), sl[9])", true, "u"},
      {{"t : < N > ]", {{"t", "ty[3]"}}}, "mt(rt(vr[\"t\"](ty[3]), 9, -, -, -, nn[\"N\"]), sl[9])", false},
      {{"g = 1 ]", {}, -1, {"g"}}, "mt(eq(gl[\"g\"](ty[1], <g>), cn[1](ty[1])), sl[9])", false, "g"},
      {{"f ! s ^ b ]", {}, -1, {"b"}}, "fn[\"f\"](ar(-, " + s + ", ty[3]), ar(-, vr[\"b\"](ty[1]), ty[1]), fn[31], sl[9])",
       true, "b"},
      {{"h ! s ^ b ]", {}, -1, {"b"}}, "fn[\"h\"](ar(-, " + s + ", ty[3]), ar(-, vr[\"b\"](ty[1]), ty[1]), -, sl[9])",
       false, "b"},
      {{"\"text\" ]"}, "ot['text'](sl[9])", true},
      {{"'text' ]", {}, -1, {"text"}}, "ot[-'text'](sl[9])", true},
      {{"// 'text' // ]"}, "er(do(ot(-), ot['text'](-)), sl[9])", true},
      // A ";" may follow the last item; the quotes do not matter.
      {{"// 'a' ; \"b\" ; // ]"}, "er(do(do(ot(-), ot['a'](-)), ot['b'](-)), sl[9])", true},
      {{"3 < a ]"}, "mt(ls(cn[3](ty[1]), at[\"a\"](-, -, ty[1])), sl[9])", false},
      {{"~ a = 2 ]"}, "mt(no(eq(at[\"a\"](-, -, ty[1]), cn[2](ty[1]))), sl[9])", false},
      // Without a line handed in the action has none.
      {{"x = 1 ]", {}, -1, {}, false}, "as(cn[1](ty[1]), ty[1], vr[\"x\"](ty[1]), -)", true},
      {{"'text' ]", {}, -1, {"text"}, false}, "ot[-'text'](-)", true},
  };
  for (const Case& c : cases) {
    ActionRead r = ReadAction(kHead, c.action);
    ASSERT_TRUE(r.run.result) << c.action.text << ": " << r.run.abort_message;
    EXPECT_EQ(r.action, c.tree) << c.action.text;
    EXPECT_EQ(r.unfailing, c.unfailing) << c.action.text;
    EXPECT_EQ(r.rest, "-") << c.action.text;
    EXPECT_EQ(r.next, tok::kRightBracket) << c.action.text;
    EXPECT_EQ(r.defined, c.defined) << c.action.text;
    EXPECT_EQ(r.updated, c.updated) << c.action.text;
  }
}

TEST_F(ActionTest, AnActionThatCannotBeReadStopsWithItsMessage) {
  struct Case {
    ActionCase action;
    const char* message;  // kSyntaxError: the generic syntax error
  } cases[] = {
      {{"x @ = x + 1 ]"}, "invalid sem iterator reference"},
      {{"x @ = x + 1 ]", {{"x", "ty[1]", true}}}, "invalid sem iterator reference"},
      {{"y ]"}, "attribute evaluation expected"},
      {{"y + 1 = 2 ]"}, "attribute evaluation expected"},
      {{"t : < N > ]"}, "attribute evaluation expected"},
      {{"f ! s ]"}, "invalid action call"},
      {{"f ^ b ]"}, "more inherited attributes expected"},
      {{"x = ]"}, "attribute expression value expected here"},
      // A global is never assigned: "@" on it finds no variable.
      {{"g @ = 1 ]"}, "attribute expression value expected here"},
      {{"x = 1 ]", {{"x", "ty[2]"}}}, "can't compare attribute values of different types"},
      {{"// 'a' 'b' // ]"}, " error message specification expected, ending with ]"},
      {{"// 'a' ]"}, " error message specification expected, ending with ]"},
      {{"// // ]"}, kSyntaxError},
      {{"]"}, "boolean assertion expression expected"},
      {{"a + 1 ]"}, "boolean assertion expression expected"},
  };
  for (const Case& c : cases) {
    ActionRead r = ReadAction(kHead, c.action);
    ExpectStop(r.run, c.message, c.action.text);
  }
}

// The items of an error clause: the action // item // ... of them.
TEST_F(ActionTest, EachErrorItemGivesItsNode) {
  struct Case {
    ActionCase action;
    std::vector<std::string> items;
    const char* entries = "";
    const char* defined = "";
    const char* updated = "";
  } cases[] = {
      {{"// 'a' // ]"}, {"ot['a'](-)"}},
      {{"// \"a\" // ]"}, {"ot['a'](-)"}},
      {{"// 'a' ; o ! 1 // ]"}, {"ot['a'](-)", "fn[\"o\"](ar(-, cn[1](ty[1]), ty[1]), -, -, -)"}},
      {{"// x = 0 // ]", {}, -1, {"x"}}, {"as(cn(ty[1]), ty[1], vr[<x>](ty[1]), -)"}, "x=vr[<x>](ty[1])", "x"},
      {{"// x = 0 // ]", {}, 7, {"x"}}, {"as(cn(ty[1]), ty[1], sa[<x>](7, ty[1]), -)"}, "x=sa[<x>](7, ty[1])", "x"},
      // An attribute is assigned, not compared, whether defined or not.
      {{"// a = 1 // ]", {}, -1, {"a"}}, {"as(cn[1](ty[1]), ty[1], at[\"a\"](-, -, ty[1]), -)"},
       "a=at[\"a\"](-, -, ty[1])", "a"},
      {{"// u = s // ]", {}, -1, {"u"}},
       {"as(" + std::string(kS) + ", ty[3], at[\"u\"](-, tk[-1], ty[3]), -)"},
       "u=at[\"u\"](-, tk[-1], ty[3])", "u"},
      // The target is settled first: "@" puts x into U before the value is read.
      {{"// x @ = x @ + 1 // ]", {{"x", "ty[1]"}}, -1, {"x"}},
       {"as(ad(vr[\"x\"](ty[1]), cn[1](ty[1])), ty[1], vr[\"x\"](ty[1]), -)"},
       "x=vr[\"x\"](ty[1])", "x", "x"},
      // A variable typed by one item has its type in the next.
      {{"// x = 1 ; y = x // ]", {}, -1, {"x", "y"}},
       {"as(cn[1](ty[1]), ty[1], vr[<x>](ty[1]), -)", "as(vr[<x>](ty[1]), ty[1], vr[<y>](ty[1]), -)"},
       "x=vr[<x>](ty[1]) y=vr[<y>](ty[1])", "x y"},
  };
  for (const Case& c : cases) {
    ActionRead r = ReadAction(kHead, c.action);
    ASSERT_TRUE(r.run.result) << c.action.text << ": " << r.run.abort_message;
    EXPECT_EQ(r.action, ErrorClause(c.items)) << c.action.text;
    EXPECT_EQ(r.entries, c.entries) << c.action.text;
    EXPECT_EQ(r.defined, c.defined) << c.action.text;
    EXPECT_EQ(r.updated, c.updated) << c.action.text;
    EXPECT_TRUE(r.unfailing) << c.action.text;
  }
}

TEST_F(ActionTest, AnErrorItemThatCannotBeReadStopsWithItsMessage) {
  struct Case {
    ActionCase action;
    const char* message;  // kSyntaxError: the generic syntax error
  } cases[] = {
      {{"// g = 1 // ]"}, "invalid name use"},
      {{"// N = 1 // ]"}, "invalid name use"},
      {{"// x = 1 ; x = 2 // ]"}, "invalid name use"},
      {{"// g @ = 1 // ]"}, "invalid err iterator reference"},
      {{"// x @ = x + 1 // ]", {{"x", "ty[1]"}}}, "invalid use of iterator"},
      {{"// x @ = 1 // ]", {{"x", "ty[1]", true}}}, kSyntaxError},
      {{"// x @ = 1 // ]"}, kSyntaxError},
      {{"// x // ]"}, kSyntaxError},
      {{"// x = // ]"}, "attribute expression value expected here"},
      {{"// f // ]"}, "more inherited attributes expected"},
      {{"// f ! s // ]"}, "invalid action call"},
  };
  for (const Case& c : cases) {
    ActionRead r = ReadAction(kHead, c.action);
    ExpectStop(r.run, c.message, c.action.text);
  }
}

}  // namespace
}  // namespace mox::testing
