// Scanner actions read in a scanner rule t ^v : int (token number 2) opened
// after the declarations: assignments to attributes, scanner attributes and
// variables, calls of built-in functions, the environment each leaves, and
// the messages.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/frontend/scanner_actions.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/new_variables.h"
#include "goal_harness.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"
#include "rule_harness.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

constexpr int32_t kToken = 2;

// A global, a type with a node name, a function of one argument and one
// receiver, one without attributes; the rule's head on line 4, its actions
// on line 5.
constexpr const char* kHead =
    "mox G:\nfunct f !int ^int 77; h;\nglobal g : int;\ntype T (n);\nt ^v : int ^w : int\n";

// What a sequence of actions left.
struct Read {
  KitRun run;
  std::vector<std::string> actions;  // each action's tree
  std::string defined, updated;      // A and U at the end, "{...}" of names
  int32_t x = 0;                     // the string id of x
  std::string h;                     // the entry of h at the end
};

// The texts with "#x" standing for the string id of x, which a new scanner
// attribute carries once its expression is read.
std::vector<std::string> WithX(std::vector<std::string> texts, int32_t x) {
  for (std::string& text : texts) {
    for (size_t at = text.find("#x"); at != std::string::npos; at = text.find("#x")) {
      text.replace(at, 2, std::to_string(x));
    }
  }
  return texts;
}

class ScannerActions : public GoalTest {
 protected:
  // Runs before action i when given; false stops the run.
  using Before = std::function<bool(GoalState&, OpenedRule&, size_t)>;

  // The rule opened with the token number, then the actions of the text,
  // each after the first behind ";", until one fails.
  Read Actions(const std::string& text, int32_t token = kToken, const Before& before = nullptr) {
    Read r;
    r.run = RunFragment(kHead + text + "\n]", [&](GoalFrame& nt, GoalState& g) {
      OpenedRule rule;
      if (!GoalDeclarations(nt, g) || !OpenRule(nt, g, 0, rule, token)) return false;
      r.x = StringId("x");
      for (size_t i = 0; i == 0 || MatchToken(tok::kSemicolon); ++i) {
        if (before && !before(g, rule, i)) return false;
        LocalTree env, action;
        if (!ntscanact(g.environment.Share(), token, &env, &action)) return false;
        r.actions.push_back(TreeText(action.get()));
        g.environment = env.Take();
      }
      AttrEnv e;
      if (!e.Unpack(g.environment.Share())) return false;
      LocalTree h;
      fnfrmlexval(StringId("h"), e.table.Share(), &h);
      r.h = TreeText(h.get());
      r.defined = Names(e.defined);
      r.updated = Names(e.updated);
      return true;
    });
    return r;
  }

  // The names of the set among v, w, x, y, z (the global g is defined
  // throughout).
  static std::string Names(int32_t set) {
    std::string out;
    for (const char* name : {"v", "w", "x", "y", "z"}) {
      if (fninset(StringId(name), set)) out += out.empty() ? name : std::string(",") + name;
    }
    return "{" + out + "}";
  }
};

constexpr const char* kV = "at[\"v\"](-, tk[2], ty[1])";

TEST_F(ScannerActions, AssignmentsAndCallsGiveTheirTrees) {
  struct Row {
    const char* what;
    const char* text;
    std::vector<std::string> actions;
    const char* defined;
    const char* updated;
  };
  const std::string v = kV;
  const Row rows[] = {
      {"a plain assignment defines the attribute", "v = 1", {"as(cn[1](ty[1]), ty[1], " + v + ", sl[5])"}, "{v}", "{}"},
      {"then \"@\" updates it", "v = 1; v @ = v + 1",
       {"as(cn[1](ty[1]), ty[1], " + v + ", sl[5])", "as(ad(" + v + ", cn[1](ty[1])), ty[1], " + v + ", sl[5])"},
       "{v}", "{v}"},
      {"a new name becomes a scanner attribute of the expression's type", "x = <>",
       {"as(bt(-, -, -), ty[3], sa[#x](2, ty[3]), sl[5])"}, "{x}", "{}"},
      {"a scanner attribute is read like an attribute", "x = 4; v = x",
       {"as(cn[4](ty[1]), ty[1], sa[#x](2, ty[1]), sl[5])", "as(sa[#x](2, ty[1]), ty[1], " + v + ", sl[5])"}, "{v,x}",
       "{}"},
      // The line is that of the token after the name.
      {"a call without attributes", "h", {"fn[\"h\"](-, -, -, sl[6])"}, "{}", "{}"},
      {"a call with an argument and a receiver makes a scanner attribute", "f ! 3 ^ y",
       {"fn[\"f\"](ar(-, cn[3](ty[1]), ty[1]), ar(-, sa[\"y\"](2, ty[1]), ty[1]), fn[77], sl[5])"}, "{y}", "{}"},
  };
  for (const Row& row : rows) {
    Read r = Actions(row.text);
    ASSERT_TRUE(r.run.returned) << row.what << ": " << r.run.abort_message;
    EXPECT_TRUE(r.run.result) << row.what;
    EXPECT_EQ(r.actions, WithX(row.actions, r.x)) << row.what;
    EXPECT_EQ(r.defined, row.defined) << row.what;
    EXPECT_EQ(r.updated, row.updated) << row.what;
    EXPECT_EQ(r.h, "fn(-, -, -)") << row.what << ": the function h stays what the table says";
  }
}

TEST_F(ScannerActions, TargetsThatAreRefused) {
  struct Row {
    const char* what;
    const char* text;
    const char* message;  // the generic syntax error: its start
    size_t read;          // actions read before the message
  };
  const Row rows[] = {
      {"a second plain assignment on the path", "v = 1; v = 2", "name v already defined", 1},
      {"a defined attribute alone", "v = 1; v", "name v already defined", 1},
      {"a second \"@\" in the same alternative", "v = 1; v @ = 2; v @ = 3", "SyntaxError ntscanac", 2},
      {"\"@\" on a name not yet defined", "v @ = 1", "SyntaxError ntscanac", 0},
      {"\"@\" without \"=\"", "v = 1; v @ ]", "SyntaxError ntscanac", 1},
      {"\"=\" without an expression", "v = ]", "SyntaxError ntscanac", 0},
      {"\"@\" on the rule's own name", "t @ = 1", "invalid scan iterator reference", 0},
      {"a global", "g = 1", "invalid semantic action", 0},
      {"a type name", "T = 1", "invalid semantic action", 0},
      {"a node name", "n = 1", "invalid semantic action", 0},
      {"a built-in function is called, its argument missing", "f = 1", "more inherited attributes expected", 0},
      {"a new name without \"=\"", "x ]", "invalid semantic action", 0},
      {"an attribute assigned a value of another type", "v = <>", "attribute type mismatch", 0},
      {"a scanner attribute updated with another type", "x = 1; x @ = true", "attribute type mismatch", 1},
  };
  for (const Row& row : rows) {
    Read r = Actions(row.text);
    EXPECT_FALSE(r.run.returned) << row.what;
    if (std::string_view(row.message).starts_with("SyntaxError ")) {
      EXPECT_TRUE(r.run.abort_message.starts_with(row.message)) << row.what << ": " << r.run.abort_message;
    } else {
      EXPECT_EQ(r.run.abort_message, row.message) << row.what;
    }
    EXPECT_EQ(r.actions.size(), row.read) << row.what;
  }
}

// "@" on a variable is accepted; a plain assignment to it is tried as a
// call. The variable z : int is made as a receiver would make it.
TEST_F(ScannerActions, AVariableIsUpdatedOnlyWithTheMark) {
  auto variable = [](GoalState& g, OpenedRule&, size_t i) {
    LocalTree env;
    return i > 0 || (ntnewvariable(true, StringId("z"), g.environment.Share(), ReadTree("ty[1]"), -1, &env, nullptr,
                                   nullptr, nullptr) &&
                     Then([&] { g.environment = env.Take(); }));
  };
  Read updated = Actions("z @ = 5", kToken, variable);
  ASSERT_TRUE(updated.run.returned) << updated.run.abort_message;
  EXPECT_EQ(updated.actions, (std::vector<std::string>{"as(cn[5](ty[1]), ty[1], vr[\"z\"](ty[1]), sl[5])"}));
  EXPECT_EQ(updated.updated, "{z}");
  Read plain = Actions("z = 5", kToken, variable);
  EXPECT_EQ(plain.run.abort_message, "invalid semantic action");
}

// The ignore clause reads its actions with token number 0: a new scanner
// attribute's first child is empty.
TEST_F(ScannerActions, TokenNumberZeroLeavesTheFirstChildEmpty) {
  Read r = Actions("x = 1", 0);
  ASSERT_TRUE(r.run.returned) << r.run.abort_message;
  EXPECT_EQ(r.actions, WithX({"as(cn[1](ty[1]), ty[1], sa[#x](-, ty[1]), sl[5])"}, r.x));
}

// A scanner attribute made on one path is the same entry on the next,
// where a plain assignment defines it again; its node is rebuilt in place,
// so the table's entry is the assignment's target.
TEST_F(ScannerActions, AScannerAttributeOfAnEarlierPathIsFoundAgain) {
  const trees* first = nullptr;
  const trees* second = nullptr;
  const trees* entry = nullptr;
  std::string second_action;
  int32_t x = 0;
  KitRun run = RunFragment(std::string(kHead) + "x = 1 ; x = 2\n]", [&](GoalFrame& nt, GoalState& g) {
    OpenedRule rule;
    LocalTree env, a1, next, a2, found;
    bool ok = GoalDeclarations(nt, g) && OpenRule(nt, g, 0, rule, kToken) &&
              ntscanact(g.environment.Share(), kToken, &env, &a1) && MatchToken(tok::kSemicolon) &&
              ntsplitalt(g.environment.Share(), env.Share(), &next) &&
              ntscanact(next.Share(), kToken, &env, &a2);
    AttrEnv e;
    ok = ok && e.Unpack(env.Share()) && fnfrmlexval(StringId("x"), e.table.Share(), &found);
    first = ChildOf(a1.get(), 3).get();
    second = ChildOf(a2.get(), 3).get();
    entry = found.get();
    second_action = TreeText(a2.get());
    x = StringId("x");
    return ok && fninset(StringId("x"), e.defined);
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, entry);
  EXPECT_EQ(std::vector<std::string>{second_action}, WithX({"as(cn[2](ty[1]), ty[1], sa[#x](2, ty[1]), sl[5])"}, x));
}

TEST_F(ScannerActions, NoIdentifierTakesNothing) {
  for (const char* text : {"]", "int = 1", "3"}) {
    int32_t before = 0, after = 0;
    int32_t taken = -1;
    KitRun run = RunFragment(std::string(kHead) + text + "\n]", [&](GoalFrame& nt, GoalState& g) {
      OpenedRule rule;
      LocalTree env, action;
      if (!GoalDeclarations(nt, g) || !OpenRule(nt, g, 0, rule, kToken)) return false;
      before = NexToken;
      Taken = 0;
      bool read = ntscanact(g.environment.Share(), kToken, &env, &action);
      after = NexToken;
      taken = Taken;
      return !read;
    });
    ASSERT_TRUE(run.returned) << text << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << text;
    EXPECT_EQ(after, before) << text;
    EXPECT_EQ(taken, 0) << text;
  }
}

}  // namespace
}  // namespace mox::testing
