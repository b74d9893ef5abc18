// The type services: free types, their binding in place, type checks, the
// rebuilding of nodes, lookups and the identifiers of expressions.
#include <algorithm>
#include <string>

#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/tables/symbol_table.h"
#include "tests/frontend/goal_harness.h"
#include "tests/frontend/rule_harness.h"
#include "tests/kit/golden_text.h"
#include "tests/kit/kit_runner.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

using FreeType = KitTest;

// An int leaf and an empty tree are answered with false as well, without an abort. Both stack
// readings must be back at 0 after the four calls.
TEST_F(FreeType, OnlyATfNodeIsFree) {
  KitRun run = Run([] {
    bool free = ntfordtype(Node(code::kTf));
    bool bound = ntfordtype(NodeWith(code::kTy, Int(1)));
    bool leaf = ntfordtype(Int(23));
    bool none = ntfordtype(nullptr);
    return free && !bound && !leaf && !none;
  });
  EXPECT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.mox_stack_top, 0);
  EXPECT_EQ(run.nt_depth, 0);
}

// Uses a failing test on purpose, since a failure is what the next test expects to see traced at
// level 1.
TEST_F(FreeType, NothingIsTracedAtLevel0) {
  KitRun run = Run([] { return ntfordtype(NodeWith(code::kTy, Int(2))); });
  EXPECT_EQ(run.debug, "");
}

TEST_F(FreeType, AFailingTestTracesItsTypeThenItsFailure) {
  const trees* type = nullptr;
  KitRun run = Run([&] {
    Ref<trees> t = NodeWith(code::kTy, Int(2));
    // The address is taken before t is moved into the call. It is used afterwards only to match
    // the node in the trace against the golden text, not to read the node.
    type = t.get();
    Debugging = 1;
    return ntfordtype(std::move(t));
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_FALSE(run.result);
  EXPECT_TRUE(MatchesGoldenText(run.debug, "fordtype_fails.txt", {type}));
}

using Types = KitTest;

// The variable and the step both hold one tf node. Binding it turns that very node into ty[1], so
// the variable sees the type without being touched, and the later comparison with ty[2] fails
// because the node is no longer free.
TEST_F(Types, AFreeTypeFacingATypeIsBoundInPlaceForEveryHolder) {
  std::string entry, later;
  const trees* node = nullptr;
  bool same_node = false, mismatch = true;
  KitRun run = Run([&] {
    Ref<trees> variable = ReadTree("vr[7](tf)");
    Ref<trees> free = ChildOf(variable.get(), 1);
    node = free.get();
    bool ok = ntsameType(free.Share(), ReadTree("ty[1]"));
    entry = TreeText(variable.get());
    same_node = ChildOf(variable.get(), 1).get() == node;
    mismatch = ntsameType(ChildOf(variable.get(), 1), ReadTree("ty[2]"));
    // Bound from the other side as well.
    Ref<trees> other = ReadTree("tf");
    // The free type is the second argument here, so binding must work in either order.
    ok = ok && ntsameType(ReadTree("ty[4]"), other.Share());
    later = TreeText(other.get());
    return ok;
  });
  EXPECT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(entry, "vr[7](ty[1])");
  EXPECT_TRUE(same_node);
  EXPECT_FALSE(mismatch);
  EXPECT_EQ(later, "ty[4]");
}

// Agreement between two free types makes no link: binding a to ty[3] afterwards leaves b free.
// Code that needs both to get the same type has to compare them again.
TEST_F(Types, TwoFreeTypesAgreeAndStayApart) {
  std::string a_text, b_text;
  KitRun run = Run([&] {
    Ref<trees> a = ReadTree("tf");
    Ref<trees> b = ReadTree("tf");
    bool ok = ntsameType(a.Share(), b.Share()) && ntsameType(a.Share(), ReadTree("ty[3]"));
    a_text = TreeText(a.get());
    b_text = TreeText(b.get());
    return ok;
  });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(a_text, "ty[3]");
  EXPECT_EQ(b_text, "tf");
}

// A mismatch is a returned false, never an abort, in these cases. A vr node is not looked into, so
// ty[1] and vr(ty[1]) differ, and a free type is not bound to it either; an empty tree does not
// match even a free type.
TEST_F(Types, BoundTypesAgreeByTheirNumberOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"ty[1]", "ty[1]", true}, {"ty[1]", "ty[2]", false}, {"ty[$40]", "ty[$40]", true},
      {"ty[1]", "vr(ty[1])", false}, {"tf", "vr(ty[1])", false}, {"-", "tf", false},
  };
  for (const Case& c : cases) {
    KitRun run = Run([&] { return ntsameType(ReadTree(c.a), ReadTree(c.b)); });
    EXPECT_TRUE(run.returned) << c.a << " " << c.b;
    EXPECT_EQ(run.result, c.same) << c.a << " " << c.b;
  }
}

// An environment whose table holds ty[2] under key 2 and ty[1] under key 1, the two values of k
// used below.
constexpr const char* kTypes = "&0(@2:0[ty[2]](@1:0[ty[1]]), -, -, -, lx(-, -))";

// Unlike ntsameType, this check lets a free type pass without binding it: tf is still tf
// afterwards. The refusal is worded by the wanted type k, not by the type found.
TEST_F(Types, CheckTypeAcceptsTheWantedTypeOrAFreeOneAndNamesTheOtherwise) {
  struct Case {
    int32_t k;
    const char* type;
    const char* abort_message;  // "" when accepted
  } cases[] = {
      {1, "ty[1]", ""},
      {2, "ty[2]", ""},
      {1, "tf", ""},
      {1, "ty[2]", "integer type expected"},
      {2, "ty[1]", "boolean type expected"},
      {2, "vr(ty[2])", "boolean type expected"},
  };
  for (const Case& c : cases) {
    // The list outlives a single run, so alerts of the case before must be dropped first.
    alerts_shown.clear();
    std::string after;
    KitRun run = Run([&] {
      Ref<trees> type = ReadTree(c.type);
      bool ok = ntchecktype(c.k, type.Share(), ReadTree(kTypes));
      after = TreeText(type.get());
      return ok;
    });
    EXPECT_EQ(run.abort_message, c.abort_message) << c.k << " " << c.type;
    // After an abort the step never reached its assignment and the text is empty, so it is
    // compared only for accepted cases.
    if (*c.abort_message == 0) {
      EXPECT_TRUE(run.result) << c.type;
      EXPECT_EQ(after, c.type) << "a free type stays free";
    }
  }
}

// What is rebuilt depends on the node's code. A tf becomes a ty with the number n and ignores d,
// so 5 with ty[9] gives ty[5]; an sa keeps its first child 4 and takes d as its second; the others
// take n and have d as their one child. With n 0 and no d, vr is left with an empty child.
TEST_F(Types, RedecorateRebuildsTheNodeItselfByItsCode) {
  struct Case {
    const char* node;
    int32_t n;
    const char* d;
    const char* rebuilt;
  } cases[] = {
      {"tf", 5, "ty[9]", "ty[5]"},
      {"vr(-, ty[1])", 30, "ty[2]", "vr[30](ty[2])"},
      {"tk[3]", 12, "at(-, -, -)", "tk[12](at(-, -, -))"},
      {"tv[1](ty[1])", 2, "ty[3]", "tv[2](ty[3])"},
      {"sa(4, -)", 33, "ty[6]", "sa[33](4, ty[6])"},
      {"vr[8](ty[1])", 0, "-", "vr(-)"},
  };
  for (const Case& c : cases) {
    std::string text;
    bool same = false;
    KitRun run = Run([&] {
      // The node hangs in a holder, and the result is read back through it: other holders must see
      // the change, so the node has to keep its address.
      Ref<trees> holder = BuildNode(code::kAr, nullptr, ReadTree(c.node));
      Ref<trees> node = ChildOf(holder.get(), 1);
      bool ok = ntredecorate(c.n, ReadTree(c.d), node.Share());
      text = TreeText(ChildOf(holder.get(), 1).get());
      same = ChildOf(holder.get(), 1).get() == node.get();
      return ok;
    });
    EXPECT_TRUE(run.result) << c.node << run.abort_message;
    EXPECT_EQ(text, c.rebuilt) << c.node;
    EXPECT_TRUE(same) << c.node;
  }
}

// A ty node is among the refused ones, so a tf that was redecorated into a ty cannot be
// redecorated a second time.
TEST_F(Types, RedecorateOfAnyOtherNodeIsAnInternalFailure) {
  for (const char* node : {"at(-, -, ty[1])", "ty[1]", "5"}) {
    alerts_shown.clear();
    KitRun run = Run([&] { return ntredecorate(1, nullptr, ReadTree(node)); });
    EXPECT_FALSE(run.returned) << node;
    EXPECT_EQ(run.abort_message, "OopsFail !2") << node;
  }
}

// Both entries have key 2 and the older hangs below the newer, so ty[3] hides ty[2]. Key 3 is
// missing: the lookup returns false and leaves the output empty.
TEST_F(Types, LookupReadsTheNewestEntryAndFailsQuietlyWithoutOne) {
  std::string found;
  KitRun run = Run([&] {
    Ref<trees> env = ReadTree("&0(@2:0[ty[3]](@2:0[ty[2]]), -, -, -, lx(-, -))");
    LocalTree value, none;
    bool ok = ntlookup(2, env.Share(), &value) && !ntlookup(3, env.Share(), &none);
    found = TreeText(value.get());
    return ok && none.get() == nullptr;
  });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(found, "ty[3]");
}

using TempCounter = GoalTest;

// The counter is advanced by changing its node, so the same environment gives the new value and
// need not be rebuilt.
TEST_F(TempCounter, RedecoratingTheCounterUnderKey10KeepsItsNode) {
  std::string before, after;
  bool same = false;
  KitRun run = RunFragment("mox G:\n", [&](GoalFrame& nt, GoalState& g) {
    LocalTree counter, again;
    bool ok = GoalDeclarations(nt, g) && ntlookup(kKeyTempCounter, g.environment.Share(), &counter);
    before = TreeText(counter.get());
    ok = ok && ntredecorate(3, nullptr, counter.Share()) &&
         ntlookup(kKeyTempCounter, g.environment.Share(), &again);
    after = TreeText(again.get());
    same = again.get() == counter.get();
    return ok;
  });
  EXPECT_TRUE(run.result) << run.abort_message;
  // No child place is shown before the first redecoration; afterwards there is one, empty because
  // d was null.
  EXPECT_EQ(before, "tv");
  EXPECT_EQ(after, "tv[3](-)");
  EXPECT_TRUE(same);
}

// factName on the names of a grammar with every kind of entry, inside the
// rule r !a : int ^s : bool.
class FactName : public GoalTest {
 protected:
  // Holds texts, not trees, since the trees belong to the run that has ended.
  struct Found {
    KitRun run;
    std::string entry, type;
  };
  Found Resolve(const std::string& name) {
    Found f;
    f.run = RunFragment("mox G:\nfunct f ^int; global g : bool; type T (n);\nq\nr !a : int ^s : bool\n",
                        [&](GoalFrame& nt, GoalState& g) {
                          OpenedRule q, r;
                          LocalTree env, entry, type;
                          // q is opened before r, so the lookup sees q as an earlier rule and r as
                          // the current one. When the name is refused, the run aborts here and
                          // both texts stay empty.
                          bool ok = GoalDeclarations(nt, g) && OpenRule(nt, g, 0, q) && OpenRule(nt, g, 0, r) &&
                                    ntfactName(StringId(name), g.environment.Share(), &env, &entry, &type);
                          f.entry = TreeText(entry.get());
                          f.type = TreeText(type.get());
                          // A successful lookup must hand back the very environment it was given.
                          return ok && env.get() == g.environment.get();
                        });
    return f;
  }
};

TEST_F(FactName, AnAttributeOrAGlobalGivesItsEntryAndType) {
  Found a = Resolve("a");
  EXPECT_TRUE(a.run.result) << a.run.abort_message;
  EXPECT_EQ(a.entry, "at[\"a\"](-, -, ty[1])");
  EXPECT_EQ(a.type, "ty[1]");
  Found g = Resolve("g");
  EXPECT_TRUE(g.run.result) << g.run.abort_message;
  EXPECT_TRUE(g.entry.starts_with("gl[\"g\"](ty[2], ")) << g.entry;  // its value: the int leaf of its id
  EXPECT_EQ(g.type, "ty[2]");
}

// Two kinds of refusal: a name that is absent or not in the defined set is undefined, while a
// defined name of the wrong kind, such as a type, a node name, a rule or a function, is invalid in
// an expression.
TEST_F(FactName, OtherNamesAreRefusedWithTheirMessage) {
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"s", "undefined identifier: s"},  // in the table, not yet defined
      {"zz", "undefined identifier: zz"},
      {"T", "invalid identifier in expression"},
      {"n", "invalid identifier in expression"},
      {"r", "invalid identifier in expression"},
      {"q", "invalid identifier in expression"},
      {"f", "invalid identifier in expression"},
  };
  for (const Case& c : cases) {
    Found f = Resolve(c.name);
    EXPECT_FALSE(f.run.returned) << c.name;
    EXPECT_EQ(f.run.abort_message, c.message) << c.name;
  }
}

TEST_F(Types, FactNameReadsTheTypeOfVariablesAndScannerAttributes) {
  std::string types;
  KitRun run = Run([&] {
    int32_t v = StringId("v"), w = StringId("w");
    // Builds the environment by hand: the table holds v with w below it, and the defined set lists
    // both ids. The ids' order is not known beforehand, so min and max put the set in ascending
    // order.
    Ref<trees> env = ReadTree("&0(@" + std::to_string(v) + ":0[vr(ty[3])](@" + std::to_string(w) +
                              ":0[sa(4, ty[6])]), {" + std::to_string(std::min(v, w)) + ", " +
                              std::to_string(std::max(v, w)) + "}, -, -, lx(-, -))");
    bool ok = true;
    for (int32_t name : {v, w}) {
      LocalTree type;
      // The call stands before "&& ok", so w is still tried when v fails. The environment and
      // entry outputs are passed as null. The type comes from the first child of vr but from the
      // second of sa.
      ok = ntfactName(name, env.Share(), nullptr, nullptr, &type) && ok;
      types += TreeText(type.get()) + " ";
    }
    return ok;
  });
  EXPECT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(types, "ty[3] ty[6] ");
}

}  // namespace
}  // namespace mox::testing
