/*
 * Checks structural comparison of grammar trees, bounded search for a node inside a tree, walking
 * a coded path, replacing a node's content in place, and validating nodes. Trees are built from
 * counted references: Share() passes an extra reference, while std::move gives the holder's own
 * away. Node identity is checked through raw pointers and serials, content through codes, arity
 * and slots. Tests set library globals such as Debugging and NearSubBound, and an abort resets the
 * library, so these must be set again before the next step that relies on them.
 */
#include "grammar_lib/trees/tree_compare.h"

#include <gtest/gtest.h>

#include "grammar_fixture.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_path.h"
#include "grammar_lib/trees/tree_replace.h"
#include "host/system/threads.h"

namespace mox::testing {
namespace {

using TreeCompare = GrammarLibTest;

// code 20 (attr 7) [ code 21 [1, 2], "x" string leaf 30, code 22 [] ]
Ref<trees> Sample() {
  // NodeWith puts its second argument, the attribute, in slot 0 and the children from slot 1 on.
  // Each call makes new inner nodes with serials of their own, so two samples are equal in content
  // but not in identity.
  return NodeWith(20, Int(7), Node(21, Int(1), Int(2)), fnmakestrtree(30), Node(22));
}

TEST_F(TreeCompare, ComparetreeIsDeepEqualityIgnoringSerials) {
  struct Case {
    const char* what;
    Ref<trees> a;
    Ref<trees> b;
    bool equal;
  };
  Ref<trees> same = Sample();
  // Not const, because the loop moves the references out. The arity row shows that an explicit
  // null child counts: one child against two, though the second is null.
  Case cases[] = {
      {"separately built", Sample(), Sample(), true},
      {"same node", same.Share(), same.Share(), true},
      {"both null", nullptr, nullptr, true},
      {"b null", Sample(), nullptr, false},
      {"a null", nullptr, Sample(), false},
      {"leaves", Int(5), Int(5), true},
      {"different leaves", Int(5), Int(6), false},
      {"other code", Node(21, Int(1)), Node(22, Int(1)), false},
      {"other arity", Node(21, Int(1)), Node(21, Int(1), nullptr), false},
      {"deep child differs", Node(1, Node(2, Node(3, Int(4)))), Node(1, Node(2, Node(3, Int(5)))), false},
      {"attribute differs", NodeWith(1, Int(1)), NodeWith(1, Int(2)), false},
      {"entries", nuTable(30, 1, nullptr, Sample()), nuTable(30, 1, nullptr, Sample()), true},
      {"entries differ in level", nuTable(30, 1, nullptr, nullptr), nuTable(30, 2, nullptr, nullptr), false},
  };
  for (Case& c : cases) {
    EXPECT_EQ(comparetree(std::move(c.a), std::move(c.b)), c.equal) << c.what;
  }
  // NodesMade also lists nodes already dropped, so this covers trees whose last reference went
  // into the comparison.
  for (trees* t : NodesMade()) EXPECT_EQ(KindByte(t) & kCompareMark, 0);  // marks cleared
}

TEST_F(TreeCompare, ComparetreeSurvivesCycles) {
  // Two nodes that each hold themselves as child 1; a third whose child is a
  // different node.
  Ref<trees> a = Node(5, nullptr, Int(1));
  Ref<trees> b = Node(5, nullptr, Int(1));
  Ref<trees> c = Node(5, Node(5, nullptr, Int(2)), Int(1));
  // A slot owns a counted reference, so the self link needs its own count; it also keeps the node
  // alive until the link is cut below.
  a->slots[1] = RetainObj(a.get());
  b->slots[1] = RetainObj(b.get());
  // Child 1 of the pair leads back to the same pair, so the comparison must notice nodes already
  // under way instead of descending forever.
  EXPECT_TRUE(comparetree(a.Share(), b.Share()));
  EXPECT_FALSE(comparetree(a.Share(), c.Share()));
  // The whole kind byte is compared, so a mark left behind by either the equal or the unequal
  // result would show.
  EXPECT_EQ(KindByte(a.get()), kKindTree);
  EXPECT_EQ(KindByte(c.get()), kKindTree);
  // Break the cycles so the drops balance.
  ReleaseObj(std::exchange(a->slots[1], nullptr), kNoLocation);
  ReleaseObj(std::exchange(b->slots[1], nullptr), kNoLocation);
}

TEST_F(TreeCompare, ComparetreeOfLongChains) {
  Ref<trees> a;
  Ref<trees> b;
  // Each round wraps the chain so far as child 1. Child 2 runs through 1 to 100 (i = 99 gives 100,
  // i = 100 gives 1) and is never 0, which would be the null tree.
  for (int32_t i = 0; i < 100000; ++i) {
    a = Node(3, std::move(a), Int(i % 100 + 1));
    b = Node(3, std::move(b), Int(i % 100 + 1));
  }
  EXPECT_TRUE(comparetree(a.Share(), b.Share()));
  // Walks to the node made at i = 0, the one whose child 1 is null.
  Ref<trees> deepest = a.Share();
  while (deepest->slots[1] != nullptr) deepest = Share(deepest->slots[1]);
  // The innermost leaf was 1, and 101 occurs nowhere else, so the chains now differ only at the
  // far end, 100000 levels down.
  deepest->slots[2] = Int(101).Leak();  // leaves are permanent: no count to keep
  EXPECT_FALSE(comparetree(std::move(a), std::move(b)));
}

TEST_F(TreeCompare, ComparetreeTrace) {
  Debugging = 3;
  EXPECT_FALSE(comparetree(Int(1), Int(2)));
  EXPECT_NE(Log().find("-cptr4# "), std::string::npos) << Log();
}

TEST_F(TreeCompare, NearSubTreeFindsPathsWithinTheBound) {
  Ref<trees> x = Node(9);
  Ref<trees> t = Node(1, Node(2, Int(5), x.Share()), Int(6));
  EXPECT_EQ(NearSubTree(5, x.Share(), t.Share()), -1);  // bound 0: nothing is found
  NearSubBound = 5;
  // The path is read from the lowest hex digit: child 1 of t, then child 2 of that, gives 0x21.
  // The first argument limits the depth too: 2 is enough here, 1 is not.
  EXPECT_EQ(NearSubTree(5, x.Share(), t.Share()), 0x21);
  EXPECT_EQ(NearSubTree(2, x.Share(), t.Share()), 0x21);
  EXPECT_EQ(NearSubTree(1, x.Share(), t.Share()), -1);  // too deep
  // An equal but separate node is not found: the search goes by identity, not content.
  EXPECT_EQ(NearSubTree(5, Node(9), t.Share()), -1);
  EXPECT_EQ(NearSubTree(4, t.Share(), t.Share()), 0);  // below the bound the top counts
}

TEST_F(TreeCompare, TreeparxFollowsPaths) {
  Ref<trees> grandchild = Node(44);
  Ref<trees> child = Node(21, Int(1), Int(2), grandchild.Share());
  Ref<trees> t = Node(20, child.Share());
  __tree__ box{kStackRecord};
  struct Case {
    int32_t path;
    int32_t mark;
    bool result;
    trees* reached;
  };
  // Digits are taken from the lowest up. 0x931 goes to child 1, then its child 3, and the 9
  // compares the code there with the mark, 44. Digit 8 goes to slot 0.
  const Case cases[] = {
      {0, 0, true, t.get()},
      {0x1, 0, true, child.get()},
      {0x31, 0, true, grandchild.get()},
      {0x931, 44, true, grandchild.get()},
      {0x931, 45, false, grandchild.get()},
      {0x931, -1, false, grandchild.get()},
      {0x9, 20, true, t.get()},
      {0x98, -1, true, nullptr},  // slot 0 is null: the test holds for a negative mark only
      {0x98, 20, false, nullptr},
      {0x8, 0, true, nullptr},    // a path ending on a missing node succeeds with null
      {0x111, 0, false, Int(1).get()},  // a leaf has no children
      {0x21, 0, true, Int(2).get()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(treeparx(t.Share(), c.path, c.mark, &box), c.result) << std::hex << c.path;
    // Checked after failures too: the box then holds the node where the walk stopped, as with the
    // leaf for 0x111.
    EXPECT_EQ(box.value, c.reached) << std::hex << c.path;
  }
  // Path 0 succeeds above, so only the missing box makes this fail.
  EXPECT_FALSE(treeparx(t.Share(), 0, 0, nullptr));
}

TEST_F(TreeCompare, TreeparxTraceAndPendingAbort) {
  __tree__ box{kStackRecord};
  Ref<trees> t = Node(82);
  Debugging = 3;
  EXPECT_TRUE(treeparx(std::move(t), 0x9, 82, &box));
  EXPECT_EQ(Log().rfind("*treeparx: 9,sl,", 0), 0u) << Log();
  // The abort is only recorded here; the next treeparx raises it, although its path 0 would
  // succeed.
  DeferAbortWith(MakeStr("pending", 0, 0));
  EXPECT_THROW(treeparx(Node(1), 0, 0, &box), host::ThreadEnd);
  EXPECT_NE(Log().find("* Aborting pending"), std::string::npos);
}

TEST_F(TreeCompare, ReplacetreeGivesTheNodeNewContentInPlace) {
  Ref<trees> a = Node(1, Int(1));
  Ref<trees> holder = Node(9, a.Share());  // someone else sees a
  Ref<trees> b_kid = Node(3);
  Ref<trees> b = NodeWith(2, Int(8), b_kid.Share(), Int(4));
  // Serials are read first because b is empty after the move.
  int32_t a_serial = a->serial;
  int32_t b_serial = b->serial;
  replacetree(a.Share(), std::move(b));
  EXPECT_EQ(holder->slots[1], a.get());
  EXPECT_EQ(NodeCode(a.get()), 2);
  // For a tree node, value is the number of children: 1 before, 2 now, the attribute not counted.
  EXPECT_EQ(a->value, 2);
  EXPECT_EQ(a->serial, a_serial);
  EXPECT_EQ(a->slots[1], b_kid.get());
  EXPECT_EQ(treeint(a.Share()), 8);
  // One count for b_kid and one for a's slot 1.
  EXPECT_EQ(RefCount(b_kid.get()), 2);
  // b had no other holder: it was not copied; it took a's old content and went.
  trees* old_b = nullptr;
  // The reference to b is gone, so its node is looked up by serial among all nodes made.
  for (trees* t : NodesMade()) {
    if (t->serial == b_serial) old_b = t;
  }
  ASSERT_NE(old_b, nullptr);
  EXPECT_EQ(RefCount(old_b), 0);
}

TEST_F(TreeCompare, ReplacetreeCopiesASharedReplacement) {
  Ref<trees> a = Node(1);
  Ref<trees> b = Node(2, Node(3));
  replacetree(a.Share(), b.Share());
  EXPECT_EQ(NodeCode(b.get()), 2);  // the other holder of b sees b unchanged
  EXPECT_EQ(b->value, 1);
  EXPECT_EQ(NodeCode(a.get()), 2);
  EXPECT_EQ(a->slots[1], b->slots[1]);  // the copy shares b's children
  // One count from b and one from a's copy of the slot.
  EXPECT_EQ(RefCount(b->slots[1]), 2);
  EXPECT_TRUE(comparetree(a.Share(), b.Share()));
}

TEST_F(TreeCompare, ReplacetreeRefusals) {
  struct Case {
    const char* what;
    Ref<trees> a;
    Ref<trees> b;
    const char* message;
  };
  Ref<trees> a = Node(1);
  Case cases[] = {
      {"leaf replacement", Node(1), Int(3), "Can't replace with non-tree"},
      {"null replacement", Node(1), nullptr, "Can't replace with non-tree"},
      {"entry target", nuTable(30, 0, nullptr, nullptr), Node(1), "Can't replace non-tree"},
      {"cycle", a.Share(), Node(2, Node(3, a.Share())), "Replace makes a cycle"},
  };
  for (Case& c : cases) {
    // Needed for the cycle row: a is found two levels down in its replacement, within the bound of
    // 5.
    NearSubBound = 5;  // an abort resets the library
    ClearDebugChannel();
    EXPECT_THROW(replacetree(std::move(c.a), std::move(c.b)), host::ThreadEnd) << c.what;
    EXPECT_NE(Log().find(std::string("* Aborting ") + c.message), std::string::npos) << c.what << Log();
  }
  EXPECT_EQ(NodeCode(a.get()), 1);  // untouched
  NearSubBound = 0;
  // Without the bound no cycle is looked for.
  Ref<trees> loop_kid = Node(3, a.Share());
  // Closes the loop a, loop_kid, a. loop_kid is held outside so that the link can be cut
  // afterwards.
  replacetree(a.Share(), Node(2, loop_kid.Share()));
  EXPECT_EQ(a->slots[1], loop_kid.get());
  ReleaseObj(std::exchange(loop_kid->slots[1], nullptr), kNoLocation);  // break the cycle
}

TEST_F(TreeCompare, ValidtreeChecksImportedNodes) {
  EXPECT_FALSE(validtree(nullptr));
  Ref<trees> good = Node(7, Int(1));
  EXPECT_EQ(validtree(good.Share()).get(), good.get());
  EXPECT_EQ(validtree(Int(1)).get(), Int(1).get());
  struct Case {
    const char* what;
    int32_t mark;
    int32_t value;
    int32_t serial;  // 0: the serial the next node would get
  };
  // Each row breaks one rule. Arity 9 is one more than the eight children a node can be built
  // with.
  const Case cases[] = {
      {"kind 0", MakeMark(0, 0), 0, 1},
      {"kind byte 8", MakeMark(8, 0), 0, 1},
      {"leaf with a code", MakeMark(kKindInt, 3), 1, 1},
      {"code above 255", MakeMark(kKindTree, 256), 0, 1},
      {"arity 9", MakeMark(kKindTree, 5), 9, 1},
      {"arity -1", MakeMark(kKindTree, 5), -1, 1},
      {"future serial", MakeMark(kKindTree, 5), 0, 0},
  };
  for (const Case& c : cases) {
    Ref<trees> bad = Node(1);
    bad->mark = c.mark;
    bad->value = c.value;
    // One above the counter is a serial that no node has been given yet.
    bad->serial = c.serial != 0 ? c.serial : NodeCounter() + 1;
    SetDebugLogHandler(&CaptureLine);  // ThrowErr closed it
    ClearDebugChannel();
    alerts_shown.clear();
    EXPECT_THROW(validtree(bad.Share()), host::ThreadEnd) << c.what;  // the fixture's quit
    EXPECT_EQ(Log(), "!? ---- TrNG ----\n") << c.what;
    EXPECT_FALSE(DebugLogOpen()) << c.what;
    EXPECT_EQ(alerts_shown, (std::vector<std::string>{"Something went wrong", "G'Bye"})) << c.what;
    // Gives the node a valid kind and arity again before its reference is dropped at the end of
    // the round.
    bad->mark = MakeMark(kKindTree, 1);
    bad->value = 0;
  }
  Ref<trees> later = Node(1);
  later->serial = NodeCounter() + 5;
  TreeSerialTestOff = true;
  EXPECT_EQ(validtree(later.Share()).get(), later.get());
  // With the top bit set the signed number is negative and would pass a plain comparison with the
  // counter; the abort shows that the remaining bits are what is tested.
  later->serial |= static_cast<int32_t>(0x80000000u);  // the export's bit is masked off
  TreeSerialTestOff = false;
  EXPECT_THROW(validtree(later.Share()), host::ThreadEnd);
}

}  // namespace
}  // namespace mox::testing
