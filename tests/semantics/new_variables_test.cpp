// New variables: the places that receive a value, in a rule opened after the
// declarations, with the names the callers would have read.
#include <functional>
#include <string>
#include <vector>

#include "compiler/kit/frame.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/new_variables.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "tests/frontend/goal_harness.h"
#include "tests/frontend/rule_harness.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

// One call: the name ("" a temporary), check, the context's type, k.
struct Call {
  // An empty name is passed on as -1, which asks for a temporary.
  const char* name;
  bool check;
  const char* type;
  // With -1 a new name becomes a vr node; with 3 it becomes an sa node that carries the 3.
  int32_t k;
};

// variable / earlier entry / type, or "fails".
std::string Receive(GoalState& g, const Call& c) {
  // Makes one call and puts all three results on one line, so a case can state them as a single
  // string.
  LocalTree env, variable, earlier, type;
  int32_t name = *c.name ? StringId(c.name) : -1;
  if (!ntnewvariable(c.check, name, g.environment.Share(), ReadTree(c.type), c.k, &env, &variable, &earlier, &type)) {
    return "fails";
  }
  // The next call must start from the environment this one returned, or a second temporary would
  // be numbered 1 again and a repeated name would look new. After a failure the old environment
  // stays.
  g.environment = env.Take();
  return TreeText(variable.get()) + " / " + TreeText(earlier.get()) + " / " + TreeText(type.get());
}

// Supplies one name of each kind the cases need: a global g, a node name n, an inherited attribute
// a and a synthesized attribute s. Text added after it begins at the token that is current once
// the rule is opened.
constexpr const char* kHead = "mox G:\nglobal g : int;\ntype E (n);\nr !a : int ^s : tree\n";

// Fixture for running a series of calls against one environment.
class NewVariables : public GoalTest {
 protected:
  // The declarations and rule r, the calls in order (step runs between
  // them when given: before call i when it returns true for i), their
  // results.
  using Between = std::function<bool(GoalState&, OpenedRule&, size_t)>;
  KitRun Calls(const std::string& rest, const std::vector<Call>& calls, std::vector<std::string>& results,
               const Between& between = nullptr) {
    // The results are appended, so callers pass an empty vector. If the declarations, the rule or
    // a step between calls fails, the list stays short and the comparison with the expected
    // results shows it.
    return RunFragment(kHead + rest, [&](GoalFrame& nt, GoalState& g) {
      OpenedRule r;
      if (!GoalDeclarations(nt, g) || !OpenRule(nt, g, 0, r)) return false;
      for (size_t i = 0; i < calls.size(); ++i) {
        if (between && !between(g, r, i)) return false;
        results.push_back(Receive(g, calls[i]));
      }
      return true;
    });
  }
};

TEST_F(NewVariables, EachCaseGivesItsVariableAndEarlierEntry) {
  constexpr Call kTemp = {"", true, "ty[3]", -1};
  // A "-" in the middle of a result means the variable takes the value directly. Otherwise the
  // name already had a value, a temporary receives the new one, and the earlier entry is handed
  // back beside it. The two "@" tokens serve one call each: the first lets a itself be the
  // receiver, and the second finds it already updated and gets a temporary. Without check, a keeps
  // its own type ty[1] although the context says ty[3].
  struct Case {
    const char* what;
    const char* rest;  // tokens after the head
    std::vector<Call> calls;
    std::vector<std::string> results;
  } cases[] = {
      {"two temporaries in a row", "", {kTemp, {"", true, "ty[1]", -1}},
       {"tv[1](ty[3]) / - / ty[3]", "tv[2](ty[1]) / - / ty[1]"}},
      {"a name twice on one path", "", {{"x", true, "ty[3]", -1}, {"x", true, "ty[3]", -1}},
       {"vr[\"x\"](ty[3]) / - / ty[3]", "tv[1](ty[3]) / vr[\"x\"](ty[3]) / ty[3]"}},
      {"name @ twice in one pass", "@ @", {{"a", true, "ty[1]", -1}, {"a", true, "ty[1]", -1}},
       {"at[\"a\"](-, -, ty[1]) / - / ty[1]", "tv[1](ty[1]) / at[\"a\"](-, -, ty[1]) / ty[1]"}},
      {"a new name with k 3", "", {{"x", true, "ty[3]", 3}}, {"sa[\"x\"](3, ty[3]) / - / ty[3]"}},
      {"an inherited attribute is defined", "", {{"a", true, "ty[1]", -1}},
       {"tv[1](ty[1]) / at[\"a\"](-, -, ty[1]) / ty[1]"}},
      {"without check another type", "", {{"a", false, "ty[3]", -1}}, {"tv[1](ty[1]) / at[\"a\"](-, -, ty[1]) / ty[1]"}},
      {"a synthesized attribute is bound itself", "", {{"s", true, "ty[3]", -1}, {"s", true, "ty[3]", -1}},
       {"at[\"s\"](-, tk[-1], ty[3]) / - / ty[3]", "tv[1](ty[3]) / at[\"s\"](-, tk[-1], ty[3]) / ty[3]"}},
      {"a global is no variable", "", {{"g", true, "ty[1]", -1}}, {"fails"}},
      {"a node name is no variable", "", {{"n", true, "ty[3]", -1}}, {"fails"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> results;
    KitRun run = Calls(c.rest, c.calls, results);
    // Even the "fails" cases must return, because a name that cannot be a variable is refused
    // without ending the compile.
    EXPECT_TRUE(run.returned) << c.what << ": " << run.abort_message;
    EXPECT_EQ(results, c.results) << c.what;
  }
}

TEST_F(NewVariables, TemporaryNumbersGoOnRisingInTheNextRule) {
  std::vector<std::string> results;
  std::string counter;
  KitRun run = RunFragment(std::string(kHead) + "q", [&](GoalFrame& nt, GoalState& g) {
    OpenedRule r, q;
    bool ok = GoalDeclarations(nt, g) && OpenRule(nt, g, 0, r);
    // The calls run whatever ok says; the flag is only judged at the end of the run.
    results.push_back(Receive(g, {"", true, "ty[3]", -1}));
    results.push_back(Receive(g, {"", true, "ty[3]", -1}));
    LocalTree merged, value;
    // Rule r is merged back and its environment put in place before q is opened, so q starts from
    // what r left behind. Then keeps the assignment at its place in the chain.
    ok = ok && ntdatamerge(r.start.Share(), g.environment.Share(), &merged) && Then([&] { g.environment = merged.Take(); }) &&
         OpenRule(nt, g, 0, q);
    results.push_back(Receive(g, {"", true, "ty[3]", -1}));
    // The counter is read from the environment of q, where it should stand at the last number
    // given out.
    ok = ok && ntlookup(kKeyTempCounter, g.environment.Share(), &value);
    counter = TreeText(value.get());
    return ok;
  });
  EXPECT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(results, (std::vector<std::string>{"tv[1](ty[3]) / - / ty[3]", "tv[2](ty[3]) / - / ty[3]",
                                               "tv[3](ty[3]) / - / ty[3]"}));
  EXPECT_EQ(counter, "tv[3](-)");
}

TEST_F(NewVariables, ANameOfAnEarlierAlternativeIsTheSameNodeWithoutATemporary) {
  // Only the addresses are kept for the comparison after the run; the nodes are not read through
  // them.
  const trees* first = nullptr;
  const trees* second = nullptr;
  std::string earlier;
  bool defined_again = false;
  KitRun run = RunFragment(kHead, [&](GoalFrame& nt, GoalState& g) {
    OpenedRule r;
    bool ok = GoalDeclarations(nt, g) && OpenRule(nt, g, 0, r);
    // Both alternatives begin from this environment, so it is shared and kept while the first one
    // goes on.
    Ref<trees> start = g.environment.Share();
    LocalTree env, v1, v2, o2, next;
    // The first call defines x, ntsplitalt builds the next alternative from the start and the
    // first result, and the second call receives x there. Since v1 is still held at that point, an
    // equal address means the same node and not reused memory.
    ok = ok && ntnewvariable(true, StringId("x"), start.Share(), ReadTree("ty[3]"), -1, &env, &v1, nullptr, nullptr) &&
         ntsplitalt(start.Share(), env.Share(), &next) &&
         ntnewvariable(true, StringId("x"), next.Share(), ReadTree("ty[3]"), -1, &env, &v2, &o2, nullptr);
    first = v1.get();
    second = v2.get();
    earlier = TreeText(o2.get());
    AttrEnv e;
    // Sharing the node is not enough: x must also count as defined in the second alternative, so
    // that a further use would be compared.
    defined_again = e.Unpack(env.Take()) && fninset(StringId("x"), e.defined);
    return ok;
  });
  EXPECT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(first, second);
  EXPECT_EQ(earlier, "-");
  EXPECT_TRUE(defined_again);
}

TEST_F(NewVariables, RefusalsNameTheirFault) {
  // With "@" both an unknown name and the synthesized s are refused as iterators, while the
  // inherited a gets past that test and fails on its type. In the last case x has type ty[3] from
  // the first alternative, so ty[1] in the next is a mismatch.
  struct Case {
    const char* rest;
    std::vector<Call> calls;
    bool split_before_last;  // the last call in a further alternative
    const char* message;
  } cases[] = {
      {"@", {{"y", true, "ty[3]", -1}}, false, "invalid iterator reference"},
      {"@", {{"s", true, "ty[3]", -1}}, false, "invalid iterator reference"},
      {"@", {{"a", true, "ty[3]", -1}}, false, "attribute type mismatch"},
      {"", {{"a", true, "ty[3]", -1}}, false, "attribute type mismatch"},
      {"", {{"x", true, "ty[3]", -1}, {"x", true, "ty[1]", -1}}, true, "attribute type mismatch"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> results;
    Ref<trees> start;
    KitRun run = Calls(c.rest, c.calls, results, [&](GoalState& g, OpenedRule&, size_t i) {
      // The environment before the first call is saved, since the split needs it after later calls
      // have replaced the current one.
      if (i == 0) start = g.environment.Share();
      // With two calls, the split happens at i = 1, before the second; cases without the flag run
      // straight through.
      if (!c.split_before_last || i + 1 != c.calls.size()) return true;
      LocalTree next;
      return ntsplitalt(start.Share(), g.environment.Share(), &next) && Then([&] { g.environment = next.Take(); });
    });
    // These faults must end the compile, unlike the quiet "fails" results above.
    EXPECT_FALSE(run.returned) << c.message;
    EXPECT_EQ(run.abort_message, c.message);
  }
}

}  // namespace
}  // namespace mox::testing
