// Tree patterns read from grammar text as the first pattern of a transformer
// alternative reads them: empty subject, path 0, step 1, source lines
// recorded, in a rule with an inherited tree attribute t.
#include <string>

#include "compiler/frontend/token_codes.h"
#include "compiler/kit/frame.h"
#include "compiler/semantics/tree_patterns.h"
#include "grammar_lib/tables/token_match.h"
#include "tests/frontend/goal_harness.h"
#include "tests/frontend/rule_harness.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

// The pattern stands on line 4 (counted from 0).
constexpr const char* kHead = "mox G:\nglobal g : int;\ntype E (zero, add, mul, n);\nr !t : tree\n";

class TreePatterns : public GoalTest {
 protected:
  // The pattern's text, and whether a ":" follows it.
  KitRun Read(const std::string& pattern, std::string& text, bool& colon_left) {
    return RunFragment(kHead + pattern + "\n;", [&](GoalFrame& nt, GoalState& g) {
      OpenedRule r;
      LocalTree env, read;
      bool ok = GoalDeclarations(nt, g) && OpenRule(nt, g, 0, r) &&
                ntrecogtree(true, 0, 1, nullptr, g.environment.Share(), -1, false, &env, &read);
      text = TreeText(read.get());
      colon_left = ok && MatchToken(tok::kColon);
      return ok;
    });
  }
};

std::string Nested(int32_t levels, const std::string& inner) {
  std::string text;
  for (int32_t i = 0; i < levels; ++i) text += "< n ";
  text += inner;
  for (int32_t i = 0; i < levels; ++i) text += " >";
  return text;
}

TEST_F(TreePatterns, ThePartsExampleGivesItsChainOfSteps) {
  std::string text;
  bool colon = false;
  KitRun run = Read("< add x < mul y z > > % d", text, colon);
  ASSERT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(text,
            "ft(ft(ft(rt(-, 9, 1, -, sl[4], nn[\"add\"]), rt(-, 1, -, vr[\"x\"](ty[3]), -, -), sl[4]), "
            "ft(ft(rt(-, 146, 2, -, -, nn[\"mul\"]), rt(-, 18, -, vr[\"y\"](ty[3]), -, -), -), "
            "rt(-, 34, -, vr[\"z\"](ty[3]), -, -), -), sl[4]), rt(-, 8, 1, vr[\"d\"](ty[3]), -, -), sl[4])");
}

TEST_F(TreePatterns, EachFormGivesItsSteps) {
  struct Case {
    std::string pattern;
    const char* tree;
    bool colon_left;
  } cases[] = {
      // The line is taken after the name, when the scanner has read the
      // next token, here on the next line.
      {"x", "rt(-, -, -, vr[\"x\"](ty[3]), sl[5], -)", false},
      {"<>", "rt(-, 9, -1, -, -, -)", false},
      {"< n >", "rt(-, 9, 3, -, sl[4], nn[\"n\"])", false},
      {"< n .. x >",
       "ft(ft(rt(-, 9, 3, -, sl[4], nn[\"n\"]), cn[1](ty[2]), sl[4]), rt(-, 2, -, vr[\"x\"](ty[3]), -, -), sl[4])", false},
      {"x : < n >", "ft(rt(-, -, -, vr[\"x\"](ty[3]), sl[4], -), rt(-, 9, 3, -, -, nn[\"n\"]), sl[4])", false},
      {"< n x x >",
       "ft(ft(rt(-, 9, 3, -, sl[4], nn[\"n\"]), rt(-, 1, -, vr[\"x\"](ty[3]), -, -), sl[4]), "
       "ft(rt(-, 2, -, tv[1](ty[3]), -, -), eq(vr[\"x\"](ty[3]), tv[1](ty[3])), -), sl[4])",
       false},
      // A name bound on this path is compared; its ":" belongs to the caller.
      {"t : < n >", "ft(rt(-, -, -, tv[1](ty[3]), sl[4], -), eq(at[\"t\"](-, -, ty[3]), tv[1](ty[3])), sl[4])", true},
      {"< n > % d", "ft(rt(-, 9, 3, -, sl[4], nn[\"n\"]), rt(-, 8, 3, vr[\"d\"](ty[3]), -, -), sl[4])", false},
      {"< n < n > > % d",
       "ft(ft(rt(-, 9, 3, -, sl[4], nn[\"n\"]), rt(-, 145, 3, -, -, nn[\"n\"]), sl[4]), "
       "rt(-, 8, 3, vr[\"d\"](ty[3]), -, -), sl[4])",
       false},
  };
  for (const Case& c : cases) {
    std::string text;
    bool colon = false;
    KitRun run = Read(c.pattern, text, colon);
    EXPECT_TRUE(run.result) << c.pattern << ": " << run.abort_message;
    EXPECT_EQ(text, c.tree) << c.pattern;
    EXPECT_EQ(colon, c.colon_left) << c.pattern;
  }
}

// Seven node levels hold names, "<>" or ".." at the eighth; the step of a
// node pattern there is 16 to the 7th, its node test 0x90000000 wraps.
TEST_F(TreePatterns, TheEighthLevelHoldsNoNodePattern) {
  struct Case {
    std::string pattern;
    const char* deepest;  // found in the pattern; "" when refused
  } cases[] = {
      {Nested(7, "x"), "rt(-, 17895697, -, vr[\"x\"](ty[3]), -, -)"},
      {Nested(7, "<>"), "rt(-, -1861152495, -1, -, -, -)"},
      {Nested(7, ".."), "cn[1](ty[2])"},
      {Nested(8, ""), ""},
      {Nested(8, "x"), ""},
  };
  for (const Case& c : cases) {
    std::string text;
    bool colon = false;
    KitRun run = Read(c.pattern, text, colon);
    if (*c.deepest) {
      EXPECT_TRUE(run.result) << c.pattern << ": " << run.abort_message;
      EXPECT_NE(text.find(c.deepest), std::string::npos) << c.pattern << "\n" << text;
    } else {
      EXPECT_EQ(run.abort_message, "Tree too deep to parse") << c.pattern;
    }
  }
}

TEST_F(TreePatterns, RefusalsNameTheirFault) {
  struct Case {
    const char* pattern;
    const char* message;
  } cases[] = {
      {"< n a b c d e f h i >", "too many subtrees in tree pattern"},
      {"< undeclared >", "invalid node name"},
      {"< g >", "invalid node name"},
      {"< E >", "invalid node name"},
      {"< n x", "ill-formed tree structure, looking for >"},
      {"< n > % t", "tree decoration already defined"},
      {"", "ill-formed tree to be recognized"},
      {"x :", "ill-formed tree to be recognized"},
      {"g", "SyntaxError "},
      {"< ..", "SyntaxError "},
      {"< n > % ..", "SyntaxError "},
  };
  for (const Case& c : cases) {
    std::string text;
    bool colon = false;
    KitRun run = Read(c.pattern, text, colon);
    EXPECT_FALSE(run.returned) << c.pattern;
    // A syntax error's text goes on with the checkpoints it passed.
    std::string message = c.message == std::string("SyntaxError ") ? run.abort_message.substr(0, 12) : run.abort_message;
    EXPECT_EQ(message, c.message) << c.pattern;
  }
}

TEST_F(TreePatterns, SevenChildPatternsAreAccepted) {
  std::string text;
  bool colon = false;
  KitRun run = Read("< n a b c d e f h >", text, colon);
  ASSERT_TRUE(run.result) << run.abort_message;
  EXPECT_NE(text.find("rt(-, 7, -, vr[\"h\"](ty[3]), -, -)"), std::string::npos) << text;
}

}  // namespace
}  // namespace mox::testing
