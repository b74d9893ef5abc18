/*
 * Checks how tree nodes are made, shared, read, changed and dropped. Leaves are looked up by kind
 * and value, so equal requests give one permanent node without a count, while inner nodes take
 * serials from a running counter and go when their last reference does. Makers and slot writers
 * take over the references they are given, even when they refuse or fail, so many tests keep a raw
 * pointer and read the count afterwards. That works because the fixture's allocator keeps dropped
 * nodes readable.
 */
#include "grammar_lib/trees/tree_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "grammar_fixture.h"
#include "grammar_lib/trees/tree_access.h"
#include "host/system/threads.h"

namespace mox::testing {
namespace {

using TreeStore = GrammarLibTest;

// Uses plain TEST rather than the fixture, and runs in a child process, because the serial of the
// first node can be seen only once per process.
TEST(TreeSerials, PredefinedLeavesComeFirstAndTheFirstOtherNodeIs197) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no node made yet
  EXPECT_EXIT(
      {
        Ref<trees> t = build(5, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, 0);
        std::fprintf(stderr, "serial %d after %d", t->serial, PredefinedLeaf(196)->serial);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "serial 197 after 196");
}

// For a predefined leaf, index, serial and bucket are the same number. Rows 1 and 144 hold their
// own index; 145 and 176 hold 144 minus the index, -1 and -32.
TEST_F(TreeStore, PredefinedLeavesHoldTheirValuesInBucketsOfTheirOwn) {
  struct Case {
    int32_t index;
    int32_t value;
  };
  const Case cases[] = {{1, 1},        {144, 144},   {145, -1},        {176, -32},
                        {177, -64},    {183, 1023},  {191, -65536},    {195, 0x7FFFFFFF},
                        {196, INT32_MIN}};
  for (const Case& c : cases) {
    trees* leaf = PredefinedLeaf(c.index);
    ASSERT_NE(leaf, nullptr) << c.index;
    EXPECT_EQ(leaf->value, c.value) << c.index;
    EXPECT_EQ(leaf->serial, c.index);
    EXPECT_EQ(LeafBucket(c.value, kKindInt), c.index);
    EXPECT_EQ(fnmakeinttree(c.value).get(), leaf);
  }
  for (int32_t i = 1; i <= 196; ++i) EXPECT_EQ(PredefinedLeaf(i)->serial, i);
  // Index 0 and 197 lie just outside the table and give null.
  EXPECT_EQ(PredefinedLeaf(0), nullptr);
  EXPECT_EQ(PredefinedLeaf(197), nullptr);
}

TEST_F(TreeStore, LeafBuckets) {
  struct Case {
    int32_t value;
    int32_t kind;
    int32_t bucket;
  };
  // The rows without a bucket of their own fit v + (v >> 22) + (v >> 9), cut to the low ten bits:
  // 1000 + 0 + 1 = 1001, and -1000 - 1 - 2 = -1003 gives 21. The set value -7 lands in 144 + 7 =
  // 151, the bucket of the small negative numbers.
  const Case cases[] = {
      {1023, kKindInt, 183},  // a round value
      {1023, kKindName, 0},   // string ids never take the buckets of the round values: (1023 + 0 + 1) & 1023
      {5, kKindName, 5},
      {-7, kKindSet, 151},
      {1000, kKindInt, 1001},
      {0x40000000, kKindInt, (0x40000000 + 256 + 0x200000) & 1023},
      {-1000, kKindInt, (-1000 - 1 - 2) & 1023},
  };
  for (const Case& c : cases) EXPECT_EQ(LeafBucket(c.value, c.kind), c.bucket) << c.value;
}

TEST_F(TreeStore, LeavesAreSharedPermanentAndNeverDuplicated) {
  struct Case {
    int32_t kind;
    int32_t value;
  };
  // The same value under several kinds must give different leaves, so the kind is part of what a
  // leaf is looked up by.
  const Case cases[] = {{kKindInt, 7},   {kKindName, 7},   {kKindSet, 7},     {kKindBool, 1},
                        {kKindInt, 1023}, {kKindName, 1023}, {kKindInt, 987654}, {kKindInt, -99999}};
  std::vector<trees*> seen;
  for (const Case& c : cases) {
    Ref<trees> a = nuTrInt(c.value, c.kind);
    ASSERT_TRUE(a);
    // Taken before the second request, so that a count added by it would show.
    uint32_t word1 = a->word1;
    Ref<trees> b = nuTrInt(c.value, c.kind);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_TRUE(a->IsPermanent());
    EXPECT_EQ(a->word1, word1);  // no count kept
    EXPECT_EQ(KindOf(a.get()), c.kind);
    EXPECT_EQ(NodeCode(a.get()), 0);
    EXPECT_EQ(a->value, c.value);
    for (trees* other : seen) EXPECT_NE(other, a.get());  // one leaf per kind and value
    seen.push_back(a.get());
  }
}

TEST_F(TreeStore, ZeroOtherKindsAndFalseAreTheNullTree) {
  EXPECT_FALSE(fnmakeinttree(0));
  EXPECT_FALSE(fnmakestrtree(0));
  EXPECT_FALSE(fnmakesettree(0));
  EXPECT_FALSE(fnmakesettree(-3));
  EXPECT_FALSE(fnmakebooltree(false));
  // True gives the int leaf 1, not a leaf of kind kKindBool.
  EXPECT_EQ(fnmakebooltree(true).get(), Int(1).get());
  EXPECT_EQ(fnmakesettree(12).get(), nuTrInt(12, kKindSet).get());
  // The kinds 0, 8 and -1 name no leaf, so the null tree comes back whatever the value.
  EXPECT_FALSE(nuTrInt(5, 0));
  EXPECT_FALSE(nuTrInt(5, 8));
  EXPECT_FALSE(nuTrInt(5, -1));
  // Reading null as 0 fits the makers above, which turn 0 into null.
  EXPECT_EQ(treeint(nullptr), 0);
}

TEST_F(TreeStore, MakerKinds) {
  EXPECT_FALSE(nuTrees(0, 5, Node(1), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, 0));
  // For a leaf kind only the value counts: the result is the shared string leaf 42, and the child
  // passed along is not kept.
  Ref<trees> name = nuTrees(kKindName, 42, Node(1), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, 0);
  EXPECT_EQ(name.get(), fnmakestrtree(42).get());

  Ref<trees> next = Node(2);
  Ref<trees> value = Node(3);
  trees* n = next.get();
  trees* v = value.get();
  // For a table entry the second argument is the key and the last one the level. The first tree
  // becomes the value in slot 0, the second the next entry in slot 1.
  Ref<trees> entry = nuTrees(kKindTable, 42, std::move(value), std::move(next), Node(4), nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, 7);
  EXPECT_EQ(KindByte(entry.get()), kKindTable);
  EXPECT_EQ(NodeCode(entry.get()), 7);  // the level
  EXPECT_EQ(entry->value, 42);          // the key
  EXPECT_EQ(entry->slots[0], v);
  EXPECT_EQ(entry->slots[1], n);
  EXPECT_EQ(entry->slots[2], nullptr);  // c2 was dropped

  // Asking for kKindPacked gives an ordinary tree node: 9 becomes its code and the last argument,
  // 3, its arity.
  Ref<trees> packed = nuTrees(kKindPacked, 9, nullptr, Node(1), nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, 3);
  EXPECT_EQ(packed->mark, MakeMark(kKindTree, 9));
  EXPECT_EQ(packed->value, 3);
  // INT32_MIN is refused as a level, and the result is null.
  EXPECT_FALSE(nuTable(1, INT32_MIN, Node(1), Node(2)));
}

TEST_F(TreeStore, BuildNumbersNodesFromTheCounter) {
  Ref<trees> a = Node(10);
  Ref<trees> b = NodeWith(11, Int(3), std::move(a), Int(4));
  Ref<trees> c = Node(12);
  EXPECT_EQ(b->mark, MakeMark(kKindTree, 11));
  EXPECT_EQ(b->value, 2);
  EXPECT_EQ(treeint(b.Share()), 3);
  // The int leaves 3 and 4 are predefined and use up no serial, so b and c get consecutive ones.
  EXPECT_EQ(c->serial, b->serial + 1);
  EXPECT_EQ(NodeCounter(), c->serial);
  // Only low bits of the serial are shown, raised by 1000: 0x1805 loses 0x1800 and leaves 5, so
  // 1005.
  EXPECT_EQ(TreeNumber(0x1805), 0x005 + 1000);
  int32_t polls = PollTotal;
  Node(1);
  // Building one node polls exactly once.
  EXPECT_EQ(PollTotal, polls + 1);
}

TEST_F(TreeStore, BuildTracesTheNewNode) {
  Debugging = 1;
  Ref<trees> t = Node(5);
  EXPECT_EQ(Log(), "*Build:  " + std::to_string(TreeNumber(t->serial)) + "<nt >\n");
}

TEST_F(TreeStore, BuildWithoutMemoryAbortsAndDropsWhatItWasGiven) {
  Ref<trees> kid = Node(3);
  trees* k = kid.get();
  // Switched only after kid exists, so that just the next node fails; the working allocator is put
  // back before anything else is built.
  SetNodeAllocator(&FailingAllocator);
  EXPECT_THROW(Node(5, std::move(kid)), host::ThreadEnd);
  SetNodeAllocator(&RecordingAllocator);
  // The failed build had taken over the only reference to kid and must still give it back.
  EXPECT_EQ(RefCount(k), 0);
  EXPECT_NE(Log().find("* Aborting ** Memory Failed ** ):"), std::string::npos) << Log();
  EXPECT_EQ(alerts_shown.size(), 1u) << "the first abort's alert";
  // The abort was raised at once, so none is left pending for a later call.
  EXPECT_EQ(DeferAbort, 0);
}

TEST_F(TreeStore, TheCheckKeepsTheLastNonZeroSettingAndFindsNothing) {
  struct Case {
    int32_t n;
    int32_t setting;
  };
  // The order of the rows matters, since the setting carries over: 0 leaves the one before it in
  // force, first 7 and then -3.
  const Case cases[] = {{7, 7}, {0, 7}, {-3, -3}, {0, -3}, {1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(TreesChek(c.n), 0) << c.n;
    EXPECT_EQ(TreesCheckSetting(), c.setting) << c.n;
  }
  EXPECT_EQ(TreesTest(), 0);
}

TEST_F(TreeStore, SubTreeReadsSlotsByTheRules) {
  Ref<trees> attr = Node(1);
  Ref<trees> kid = Node(2);
  trees* a = attr.get();
  trees* k = kid.get();
  Ref<trees> t = NodeWith(20, std::move(attr), std::move(kid), Int(9));
  // Slot 0 of the entry holds the value 6 and slot 1 the next entry's place, here t.
  Ref<trees> entry = nuTable(5, 0, t.Share(), Int(6));
  struct Case {
    trees* tree;
    int32_t n;
    trees* expect;
  };
  const Case cases[] = {
      {t.get(), 0, a},          {t.get(), 1, k},         {t.get(), 0x21, k},  // bit 0x20 is ignored
      {t.get(), 33, k},         {t.get(), 2, Int(9).get()}, {t.get(), 3, nullptr},
      {t.get(), 9, nullptr},    {entry.get(), 0, Int(6).get()}, {entry.get(), 1, t.get()},
      {entry.get(), 2, nullptr}, {Int(9).get(), 0, nullptr}, {nullptr, 1, nullptr},
  };
  // SubTree consumes the reference it gets, so each row shares the tree first.
  for (const Case& c : cases) EXPECT_EQ(SubTree(Share(c.tree), c.n).get(), c.expect) << c.n;
  EXPECT_EQ(RefCount(k), 1);  // the reads gave their references back
}

TEST_F(TreeStore, SubTreeOfTheLastReferenceKeepsTheChild) {
  Ref<trees> kid = Node(2);
  trees* k = kid.get();
  // The call gets the only reference to the parent, so the child must be counted for the caller
  // before the parent is dropped and lets go of it.
  Ref<trees> child = SubTree(Node(1, std::move(kid)), 1);
  EXPECT_EQ(child.get(), k);
  EXPECT_EQ(RefCount(k), 1);
}

TEST_F(TreeStore, PutSubTreeReplacesAndDropsTheOldContent) {
  Ref<trees> old = Node(2);
  trees* o = old.get();
  Ref<trees> t = Node(1, std::move(old));
  Ref<trees> fresh = Node(3);
  trees* f = fresh.get();
  PutSubTree(t.get(), 1, std::move(fresh));
  EXPECT_EQ(t->slots[1], f);
  EXPECT_EQ(RefCount(o), 0);
  Ref<trees> refused = Node(4);
  trees* r = refused.get();
  // Slot 9 is out of range; the content is dropped rather than leaked.
  PutSubTree(t.get(), 9, std::move(refused));
  EXPECT_EQ(RefCount(r), 0);
  Ref<trees> leaf_kid = Node(5);
  // The leaf for 7 is shared by all its users, so a stored child would appear in every tree that
  // holds it.
  PutSubTree(Int(7).get(), 1, std::move(leaf_kid));  // a leaf has no children
  EXPECT_EQ(Int(7)->slots[1], nullptr);
}

TEST_F(TreeStore, TreeintByKind) {
  Ref<trees> packed = Node(1);
  // Turns a plain node into a packed one by hand; its 77 must not come back as the tree's integer.
  SetKindByte(packed.get(), kKindPacked);
  packed->value = 77;
  struct Case {
    const char* what;
    Ref<trees> tree;
    int32_t expect;
  };
  // A table entry gives its level, 3, not its key 9 or value 8. A node gives its attribute's
  // integer, followed down through nested attributes.
  Case cases[] = {
      {"null", nullptr, 0},
      {"int", Int(-5), -5},
      {"string", fnmakestrtree(33), 33},
      {"set", fnmakesettree(4), 4},
      {"entry", nuTable(9, 3, nullptr, Int(8)), 3},
      {"node", NodeWith(1, Int(12)), 12},
      {"nested", NodeWith(1, NodeWith(2, Int(13))), 13},
      {"no attribute", Node(1), 0},
      {"packed", std::move(packed), 0},
  };
  for (Case& c : cases) {
    // TreeIntOf only reads, so it has to run before treeint2 takes the reference away.
    EXPECT_EQ(TreeIntOf(c.tree.get()), c.expect) << c.what;
    EXPECT_EQ(treeint2(std::move(c.tree)), c.expect) << c.what;
  }
}

// A large tree, partly shared, dropped at once: every node's count returns to
// 0 (a long spine shows that the drop needs no deep stack), and no leaf's
// header changes.
TEST_F(TreeStore, DroppingALargeTreeBalancesEveryCount) {
  std::vector<uint32_t> leaf_words;
  for (int32_t i = 1; i <= 196; ++i) leaf_words.push_back(PredefinedLeaf(i)->word1);
  Ref<trees> shared;
  Ref<trees> spine;
  for (int32_t i = 0; i < 200000; ++i) {
    if (i % 100 == 0) shared = Node(7, Int(i % 196 + 1), Int(2));  // each shared by 100 side nodes
    Ref<trees> side = Node(8, Int(i % 196 + 1), shared.Share());
    // The new spine node takes the old spine as child 2, so the chain grows to 200000 levels.
    spine = Node(9, std::move(side), std::move(spine), fnmakestrtree(30 + 3 * (i % 1000)));
  }
  // The last shared node hangs under the 100 side nodes from i = 199900 on, and the local
  // reference makes 101.
  EXPECT_EQ(RefCount(shared.get()), 101);
  shared.Reset();
  spine.Reset();
  std::vector<trees*> nodes = NodesMade();
  // 200000 spine and 200000 side nodes plus 200000 / 100 = 2000 shared ones; leaves are not in
  // this list.
  EXPECT_EQ(nodes.size(), 402000u);
  size_t still_counted = 0;
  size_t still_holding = 0;
  // Dropped nodes must have emptied their slots too, not just reached a count of 0.
  for (trees* t : nodes) {
    if (RefCount(t) != 0) ++still_counted;
    for (trees* slot : t->slots) still_holding += slot != nullptr ? 1 : 0;
  }
  EXPECT_EQ(still_counted, 0u);
  EXPECT_EQ(still_holding, 0u);
  for (int32_t i = 1; i <= 196; ++i) EXPECT_EQ(PredefinedLeaf(i)->word1, leaf_words[static_cast<size_t>(i - 1)]);
}

}  // namespace
}  // namespace mox::testing
