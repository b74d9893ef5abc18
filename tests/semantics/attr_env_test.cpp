// The attribute environment's five combining operations and the two list
// nonterminals, over small environments written in the tree notation.
#include <functional>
#include <string>

#include "compiler/kit/frame.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/types.h"
#include "tests/kit/kit_runner.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

using Environment = KitTest;

// The members after the number are, in order, the name table, the defined names, the updated
// names, one more set and the lx tree. kBefore and kAfter differ in the number and in every
// member, so the text of a result shows which input each part came from.
constexpr const char* kBefore = "&3(@40:0[ty[1]], {40, 41}, {50}, {0, 1}, lx(-, -))";
constexpr const char* kAfter =
    "&7(@42:0[vr[42](ty[1])](@40:0[ty[1]]), {40, 42}, {50, 51}, {0, 1, 5}, lx(nt[5](-, -), -))";
// Pieces of kAfter repeated word for word. The results are compared as whole text, so a change to
// kAfter's table or to its last two members must be made here too.
constexpr const char* kLaterTable = "@42:0[vr[42](ty[1])](@40:0[ty[1]])";
constexpr const char* kLaterTail = "{0, 1, 5}, lx(nt[5](-, -), -))";

// The environment an operation gives for E0 and E1; both read the same after it.
using Operation = std::function<bool(Ref<trees>, Ref<trees>, __tree__*)>;

TEST_F(Environment, TheOperationsTakeEachMemberFromTheInputTheirTableNames) {
  // All four results take the number, the fourth set and the lx tree from E1. They differ in the
  // rest: splitalt keeps E0's defined and updated names beside E1's table, joinalt keeps the
  // defined names common to both ({40, 41} and {40, 42} give {40}), initer empties the updated
  // names, and datamerge keeps E0's table as well.
  struct Case {
    const char* name;
    Operation op;
    std::string result;
  } cases[] = {
      {"splitalt", ntsplitalt, std::string("&7(") + kLaterTable + ", {40, 41}, {50}, " + kLaterTail},
      {"joinalt", ntjoinalt, std::string("&7(") + kLaterTable + ", {40}, {50}, " + kLaterTail},
      {"initer", [](Ref<trees>, Ref<trees> e1, __tree__* out) { return ntiniter(std::move(e1), out); },
       std::string("&7(") + kLaterTable + ", {40, 42}, -, " + kLaterTail},
      {"datamerge", ntdatamerge, std::string("&7(@40:0[ty[1]], {40, 41}, {50}, ") + kLaterTail},
  };
  for (const Case& c : cases) {
    // The texts are made inside the run because the trees are locals of its body and end with it.
    std::string result, before, after;
    KitRun run = Run([&] {
      Ref<trees> e0 = ReadTree(kBefore);
      Ref<trees> e1 = ReadTree(kAfter);
      LocalTree out;
      // Share passes a further reference, so e0 and e1 can still be read after the operation to
      // show that it left its inputs unchanged.
      bool ok = c.op(e0.Share(), e1.Share(), &out);
      result = TreeText(out.get());
      before = TreeText(e0.get());
      after = TreeText(e1.get());
      return ok;
    });
    EXPECT_TRUE(run.result) << c.name << run.abort_message;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(before, kBefore) << c.name;
    EXPECT_EQ(after, kAfter) << c.name;
    EXPECT_EQ(run.nt_depth, 0) << c.name;
  }
}

// An exit of a group term, kind by kind, from E0 before the term and E1
// after its body; "" for the abort message when the exit succeeds.
struct Exit {
  // Stays empty when the exit aborts, since control then never reaches the assignment after
  // ntexiter.
  std::string result;
  std::string abort_message;
};

class GroupExit : public KitTest {
 protected:
  Exit RunExit(int32_t kind, const std::string& before, const std::string& body) {
    Exit exit;
    alerts_shown.clear();  // the alert of an earlier exit of the same test
    KitRun run = Run([&] {
      LocalTree out;
      Ref<trees> e0 = ReadTree(before);
      Ref<trees> e1 = ReadTree(body);
      bool ok = ntexiter(kind, e0.Share(), e1.Share(), &out);
      exit.result = TreeText(out.get());
      EXPECT_EQ(TreeText(e0.get()), before);
      EXPECT_EQ(TreeText(e1.get()), body);
      return ok;
    });
    // An exit here either succeeds or aborts. One that came back with false would give returned
    // without result and fail this line.
    EXPECT_EQ(run.returned, run.result);
    exit.abort_message = run.abort_message;
    return exit;
  }
};

TEST_F(GroupExit, TheDefinedNamesFollowTheKindAndTheUpdatedOnesComeBack) {
  // The body defined 41 and updated 40, which was defined before.
  const char* before = "&1(@40:0[ty[1]], {40}, {60}, {0, 1}, lx(-, -))";
  const char* body = "&4(@41:0[ty[2]](@40:0[ty[1]]), {40, 41}, {40}, {0, 1, 2}, lx(nt(-, -), -))";
  const char* tail = "{60}, {0, 1, 2}, lx(nt(-, -), -))";
  struct Case {
    // Kinds 1 and 3 go back to the defined names from before the term, {40}; kinds 2 and 4 keep
    // the body's {40, 41}. The table is the body's in each case, so 41 keeps its entry even where
    // it is no longer defined.
    int32_t kind;
    const char* defined;
  } cases[] = {{1, "{40}"}, {2, "{40, 41}"}, {3, "{40}"}, {4, "{40, 41}"}};
  for (const Case& c : cases) {
    Exit exit = RunExit(c.kind, before, body);
    EXPECT_EQ(exit.abort_message, "") << c.kind;
    EXPECT_EQ(exit.result, std::string("&4(@41:0[ty[2]](@40:0[ty[1]]), ") + c.defined + ", " + tail) << c.kind;
  }
  // Without a suffix the same body is refused for its update; with no update
  // the name it defines stays defined.
  EXPECT_EQ(RunExit(0, before, body).abort_message, "updated identifiers not in iterator");
  // The same body with an empty updated set, which kind 0 accepts. The result still gets {60}, the
  // updated names from before the term.
  const char* quiet = "&4(@41:0[ty[2]](@40:0[ty[1]]), {40, 41}, -, {0, 1, 2}, lx(nt(-, -), -))";
  EXPECT_EQ(RunExit(0, before, quiet).result, std::string("&4(@41:0[ty[2]](@40:0[ty[1]]), {40, 41}, ") + tail);
}

TEST_F(GroupExit, ANameDefinedAndUpdatedInOneBodyIsARedefinitionUnlessTheKindIsNone) {
  const char* before = "&0(@40:0[ty[1]], {40}, -, {0, 1}, lx(-, -))";
  // The body adds 41 to the defined names {40} and also updates 41. In the test above it added 41
  // but updated 40, which kinds 1 to 4 accept.
  const char* body = "&0(@41:0[ty[2]](@40:0[ty[1]]), {40, 41}, {41}, {0, 1}, lx(-, -))";
  for (int32_t kind : {1, 2, 3, 4}) {
    EXPECT_EQ(RunExit(kind, before, body).abort_message, "oops, iterator redefs") << kind;
  }
  // Kind 0 reports the update itself, not the redefinition, although this body has both.
  EXPECT_EQ(RunExit(0, before, body).abort_message, "updated identifiers not in iterator");
}

TEST_F(Environment, AnInnerGroupsUpdateIsTestedAtItsOwnExitOnly) {
  std::string inner_kind0, outer;
  KitRun run = Run([&] {
    Ref<trees> start = ReadTree("&0(@40:0[ty[1]], {40}, {70}, {0, 1}, lx(-, -))");
    LocalTree outer_body, inner_body, inner_exit, outer_exit;
    bool ok = ntiniter(start.Share(), &outer_body) && ntiniter(outer_body.Share(), &inner_body);
    // The inner body updates 40.
    Ref<trees> updated = ReadTree("&0(@40:0[ty[1]], {40}, {40}, {0, 1}, lx(-, -))");
    // The result takes its updated names from outer_body, where ntiniter left them empty, so the
    // inner update of 40 is dropped here. The kind 0 exit that follows therefore finds no update
    // to refuse, and it brings back {70} from start.
    ok = ok && ntexiter(3, outer_body.Share(), updated.Share(), &inner_exit);
    ok = ok && ntexiter(0, start.Share(), inner_exit.Share(), &outer_exit);
    inner_kind0 = TreeText(inner_exit.get());
    outer = TreeText(outer_exit.get());
    return ok;
  });
  EXPECT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(inner_kind0, "&0(@40:0[ty[1]], {40}, -, {0, 1}, lx(-, -))");
  EXPECT_EQ(outer, "&0(@40:0[ty[1]], {40}, {70}, {0, 1}, lx(-, -))");
}

TEST_F(Environment, ANameDefinedInOneAlternativeOnlyIsUndefinedAfterTheGroupThoughInTheTable) {
  std::string joined;
  KitRun run = Run([&] {
    // The number of x is known only at run time, so it is spliced into the notation. The lookup
    // below then asks for the same name that the table holds.
    std::string x = std::to_string(StringId("x"));
    Ref<trees> start = ReadTree("&0(@40:0[ty[1]], {40}, -, {0, 1}, lx(-, -))");
    // The first alternative defines x, the second defines nothing.
    Ref<trees> first = ReadTree("&0(@" + x + ":0[vr[" + x + "](ty[1])](@40:0[ty[1]]), {40, " + x +
                                "}, -, {0, 1}, lx(-, -))");
    LocalTree second, after, env, entry, type;
    // splitalt starts the second alternative with the first one's table but with start's defined
    // names, {40}. joinalt then keeps what {40, x} and {40} share, so x has a table entry but is
    // not defined.
    bool ok = ntsplitalt(start.Share(), first.Share(), &second) && ntjoinalt(first.Share(), second.Share(), &after);
    joined = TreeText(after.get());
    // The text of after is read before this line because Take gives the tree away.
    return ok && ntfactName(StringId("x"), after.Take(), &env, &entry, &type);
  });
  // The abort also proves that split and join succeeded: had either failed, ntfactName would not
  // have been called and the run would have returned.
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "undefined identifier: x");
  EXPECT_TRUE(joined.find(":0[vr[") != std::string::npos && joined.find(", {40}, -,") != std::string::npos) << joined;
}

TEST_F(Environment, ANameDefinedInEveryAlternativeStaysDefined) {
  std::string joined;
  KitRun run = Run([&] {
    Ref<trees> first = ReadTree("&0(@41:0[ty[1]], {40, 41}, {40}, {0, 1}, lx(-, -))");
    // Number, table, fourth set and lx tree come from this second input, while its extra names 42
    // and 43 are missing from the joined sets.
    Ref<trees> second = ReadTree("&2(@41:0[ty[1]](@41:0[ty[1]]), {40, 41, 42}, {40, 43}, {0, 1, 9}, lx(-, -))");
    LocalTree after;
    bool ok = ntjoinalt(first.Share(), second.Share(), &after);
    joined = TreeText(after.get());
    return ok;
  });
  EXPECT_TRUE(run.result);
  EXPECT_EQ(joined, "&2(@41:0[ty[1]](@41:0[ty[1]]), {40, 41}, {40}, {0, 1, 9}, lx(-, -))");
}

TEST_F(Environment, AnInputThatIsNoEnvironmentFailsQuietly) {
  KitRun run = Run([] {
    Ref<trees> env = ReadTree("&0(-, -, -, -, lx(-, -))");
    Ref<trees> other = ReadTree("no(-, -)");
    LocalTree out;
    // The chain goes on only while each call returns false, so a single success ends it and fails
    // the test.
    bool any = ntsplitalt(env.Share(), other.Share(), &out) || ntjoinalt(other.Share(), env.Share(), &out) ||
               ntiniter(other.Share(), &out) || ntexiter(1, env.Share(), other.Share(), &out) ||
               ntdatamerge(other.Share(), env.Share(), &out);
    // The failures must leave out null. The last call shows that an environment with empty members
    // is still accepted, so it was the other tree that was refused.
    return !any && out.get() == nullptr && ntiniter(env.Share(), &out);
  });
  EXPECT_TRUE(run.result) << run.abort_message;
  EXPECT_EQ(run.mox_stack_top, 0);
}

TEST_F(Environment, CatlistJoinsTheTailAfterNewCellsAndMatchlistComparesTheSpine) {
  std::string joined, list_after, empty_joined;
  // Holds what the call returned, so false means refused. It starts as true so that a run ending
  // early cannot pass for a refusal.
  bool refused = true;
  KitRun run = Run([&] {
    Ref<trees> list = ReadTree("no[1](no[2](-, \"b\"), \"a\")");
    Ref<trees> tail = ReadTree("no[3](-, \"c\")");
    LocalTree out, empty_out, other_out;
    bool ok = ntcatlist(tail.Share(), &out, list.Share()) && ntcatlist(tail.Share(), &empty_out, nullptr);
    refused = ntcatlist(tail.Share(), &other_out, ReadTree("ca(-, -)"));
    joined = TreeText(out.get());
    list_after = TreeText(list.get());
    empty_joined = TreeText(empty_out.get());
    // With an empty list the result is the tail node itself, not a copy, which only comparing the
    // pointers can show.
    return ok && empty_out.get() == tail.get();
  });
  EXPECT_TRUE(run.result);
  EXPECT_FALSE(refused);
  EXPECT_EQ(joined, "no[1](no[2](no[3](-, \"c\"), \"b\"), \"a\")");
  EXPECT_EQ(list_after, "no[1](no[2](-, \"b\"), \"a\")");
  EXPECT_EQ(empty_joined, "no[3](-, \"c\")");

  // On a chain of no cells the numbers and the length must agree, while the second members may
  // differ: 5 and 6 match 7 and 8. Two empty lists match, and for the ca trees a different first
  // member is a mismatch.
  struct Case {
    const char* a;
    const char* b;
    bool match;
  } cases[] = {
      {"ca(1, 2)", "ca(1, 2)", true},
      {"no[1](no[2](-, 5), 6)", "no[1](no[2](-, 7), 8)", true},
      {"no[1](no[2](-, 5), 6)", "no[1](no[3](-, 5), 6)", false},
      {"no[1](no[2](-, 5), 6)", "no[1](-, 6)", false},
      {"-", "-", true},
      {"ca(1)", "ca(2)", false},
  };
  for (const Case& c : cases) {
    KitRun match = Run([&] { return ntmatchlist(ReadTree(c.a), ReadTree(c.b)); });
    EXPECT_EQ(match.result, c.match) << c.a << " " << c.b;
  }
}

}  // namespace
}  // namespace mox::testing
