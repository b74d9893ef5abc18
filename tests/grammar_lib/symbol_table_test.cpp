/*
 * Tests symbol tables kept as chains of entries, newest first: an insertion puts a new head in
 * front of the table it is given and leaves that table as it was. The fixture's helpers run an
 * insertion or a lookup through stack boxes and return the new table or a plain result, so a test
 * builds a chain step by step and then queries it. NodeCode of a table is the level of its newest
 * entry, and slots[1] links to the older ones. Values are compared by pointer, which relies on Int
 * giving the same node for equal numbers.
 */
#include "grammar_lib/tables/symbol_table.h"

#include <gtest/gtest.h>

#include "grammar_fixture.h"
#include "grammar_lib/trees/tree_access.h"
#include "host/system/threads.h"

namespace mox::testing {
namespace {

class SymbolTableTest : public GrammarLibTest {
 protected:
  // The table after inserting (key, value) with the insertion given.
  using Insert = bool (*)(int32_t, Ref<trees>, Ref<trees>, __tree__*);
  // The expectation is not fatal: after a refused insertion the test goes on with whatever the box
  // holds. Table and value are moved in, so a caller that still needs its table must pass a Share
  // of it.
  static Ref<trees> With(Insert insert, int32_t key, Ref<trees> table, Ref<trees> value) {
    __tree__ box{kStackRecord};
    EXPECT_TRUE(insert(key, std::move(table), std::move(value), &box)) << key;
    return Share(box.value);
  }
  // Like With, but the caller names the level, so a chain can be built with levels in any order.
  static Ref<trees> At(int32_t key, Ref<trees> table, Ref<trees> value, int32_t level) {
    __tree__ box{kStackRecord};
    EXPECT_TRUE(fnlxinto(key, std::move(table), std::move(value), level, &box)) << key;
    return Share(box.value);
  }
  // The value is a plain pointer without a reference of its own; it stays good as long as the
  // table looked up keeps the entry alive.
  struct Found {
    bool found;
    trees* value;
    int32_t level;
  };
  // Both boxes are copied out even when the lookup fails, so a caller should test found before it
  // relies on value or level. A null table is allowed and simply finds nothing.
  static Found Lookup(int32_t key, trees* table) {
    __tree__ value{kStackRecord};
    __int__ level{kStackRecord};
    bool found = fnfrmlex(key, Share(table), &value, &level);
    return {found, value.value, level.value};
  }
};

TEST_F(SymbolTableTest, InsertIntoAnEmptyTable) {
  Ref<trees> t = With(&fnlxintoat, 42, nullptr, Int(7));
  EXPECT_EQ(KindByte(t.get()), kKindTable);
  // With no older entry to take a level from, the first insertion lands at level 0.
  EXPECT_EQ(NodeCode(t.get()), 0);
  EXPECT_FALSE(fnnothere(42, t.Share()));
  EXPECT_TRUE(fnnothere(43, t.Share()));
  Found f = Lookup(42, t.get());
  EXPECT_TRUE(f.found);
  EXPECT_EQ(f.value, Int(7).get());
  EXPECT_EQ(f.level, 0);
  EXPECT_FALSE(Lookup(43, t.get()).found);
  EXPECT_FALSE(Lookup(42, nullptr).found);
}

TEST_F(SymbolTableTest, ScopesShadowAndLeaveTheOldChainAsItWas) {
  Ref<trees> outer = At(10, nullptr, Int(1), 2);
  outer = At(11, std::move(outer), Int(2), 2);
  // The head of outer is at level 2, so the opening entry gets 2 + 1 = 3.
  Ref<trees> opened = With(&fnlxintoat, 0, outer.Share(), nullptr);  // key 0 opens level 3
  EXPECT_EQ(NodeCode(opened.get()), 3);
  EXPECT_EQ(opened->slots[1], outer.get());  // the older entries are shared
  Ref<trees> inner = With(&fnlxintoat, 12, opened.Share(), Int(3));
  EXPECT_EQ(NodeCode(inner.get()), 3);
  // Accepted although 10 is already in the chain: the run of level 3 holds just 12 and the opening
  // entry, and the older 10 lies at level 2.
  inner = With(&fnlxintoat, 10, std::move(inner), Int(4));  // shadows the level-2 entry
  Found f = Lookup(10, inner.get());
  EXPECT_EQ(f.level, 3);
  EXPECT_EQ(f.value, Int(4).get());
  EXPECT_FALSE(fnnothere(10, inner.Share()));
  EXPECT_TRUE(fnnothere(11, inner.Share()));  // present only at another level
  EXPECT_FALSE(fnnothere(11, outer.Share()));
  // Going back to the outer table sees the old entries only.
  f = Lookup(10, outer.get());
  EXPECT_EQ(f.level, 2);
  EXPECT_EQ(f.value, Int(1).get());
  EXPECT_FALSE(Lookup(12, outer.get()).found);
  // The entries of 12 and 10 reach outer through the opening entry, so they add no reference of
  // their own.
  EXPECT_EQ(RefCount(outer.get()), 2);  // held here and by the opening entry
}

TEST_F(SymbolTableTest, DuplicatesAreRefusedOnlyInTheLeadingRunOfTheLevel) {
  Ref<trees> t = At(20, nullptr, Int(1), 1);
  t = At(21, std::move(t), Int(2), 2);
  // The chain is now 22 at level 1, 21 at level 2, 20 at level 1. The leading run of level 1 is 22
  // alone, because 21 interrupts it.
  t = At(22, std::move(t), Int(3), 1);
  __tree__ box{kStackRecord};
  EXPECT_FALSE(fnlxinto(22, t.Share(), Int(9), 1, &box));
  // A refusal clears the box, so a result from an earlier call can't be mistaken for a new table.
  EXPECT_EQ(box.value, nullptr);
  // 20 lies at level 1 too, but behind the level-2 entry: accepted.
  EXPECT_TRUE(fnlxinto(20, t.Share(), Int(9), 1, &box));
  EXPECT_TRUE(fnlxinto(22, t.Share(), Int(9), 2, &box));  // another level number
  // The same insertion succeeded above with a box; without a place for the result it reports
  // failure.
  EXPECT_FALSE(fnlxinto(20, t.Share(), Int(9), 1, nullptr));
  EXPECT_EQ(NodeCode(t.get()), 1);  // the table given is unchanged
}

TEST_F(SymbolTableTest, LevelsOfTheInsertions) {
  Ref<trees> t = At(30, nullptr, nullptr, 4);
  struct Case {
    Insert insert;
    int32_t key;
    int32_t level;
  };
  // Starting from level 4, a plain insertion stays at 4, while fnlxintonew and key 0 each add one.
  // Together they add two, hence 6 for fnlxintonew with key 0.
  const Case cases[] = {
      {&fnlxintoat, 31, 4}, {&fnlxintoat2, 32, 4}, {&fnlxintonew, 33, 5}, {&fnlxintoat, 0, 5},
      {&fnlxintonew, 0, 6},
  };
  for (const Case& c : cases) {
    Ref<trees> n = With(c.insert, c.key, t.Share(), nullptr);
    EXPECT_EQ(NodeCode(n.get()), c.level) << c.key;
  }
  EXPECT_EQ(NodeCode(At(34, t.Share(), nullptr, 9).get()), 9);
  __tree__ box{kStackRecord};
  EXPECT_TRUE(fnlxintolevel(35, t.Share(), nullptr, 7, &box));
  EXPECT_EQ(NodeCode(box.value), 7);
  EXPECT_TRUE(fnopen(t.Share(), &box));
  EXPECT_EQ(NodeCode(box.value), 5);
  EXPECT_EQ(LevelsShown, 1);
}

TEST_F(SymbolTableTest, IndexFromTheNewest) {
  Ref<trees> t = At(40, nullptr, Int(1), 0);
  t = At(41, std::move(t), Int(2), 1);
  __tree__ value{kStackRecord};
  __int__ level{kStackRecord};
  __int__ key{kStackRecord};
  // Index 0 is the newest entry and counting goes towards the older ones: 0 gives key 41, 1 gives
  // key 40, and 2 is past the end of this two-entry chain.
  EXPECT_TRUE(fnixfrom(0, t.Share(), &value, &level, &key));
  EXPECT_EQ(key.value, 41);
  EXPECT_EQ(level.value, 1);
  EXPECT_EQ(value.value, Int(2).get());
  EXPECT_TRUE(fnixfrom(1, t.Share(), &value, &level, &key));
  EXPECT_EQ(key.value, 40);
  EXPECT_EQ(level.value, 0);
  EXPECT_FALSE(fnixfrom(2, t.Share(), &value, &level, &key));
  EXPECT_FALSE(fnixfrom(-1, t.Share(), &value, &level, &key));
  // Index 0 is valid here; the missing level box alone makes the call fail.
  EXPECT_FALSE(fnixfrom(0, t.Share(), &value, nullptr, &key));
  __tree__ only{kStackRecord};
  EXPECT_TRUE(fnfrmlexval(40, t.Share(), &only));
  EXPECT_EQ(only.value, Int(1).get());
  EXPECT_FALSE(fnfrmlexval2(45, t.Share(), &only));
  // The box held the node of 1 from the lookup before, so null shows that a failed lookup
  // overwrites it.
  EXPECT_EQ(only.value, nullptr);
}

TEST_F(SymbolTableTest, AChainWithANodeOfAnotherKindEndsTheCompile) {
  // The older link of entry 50 is a plain node instead of a table entry. Key 50 matches at the
  // head, but 51 has to follow the link and so meets the wrong kind.
  Ref<trees> t = nuTable(50, 0, Node(5), Int(1));
  EXPECT_TRUE(Lookup(50, t.get()).found);  // found before the walk reaches it
  EXPECT_THROW(Lookup(51, t.get()), host::ThreadEnd);
  EXPECT_NE(Log().find(" ##5,0\n* Aborting  Symbol table corrupted"), std::string::npos) << Log();
}

TEST_F(SymbolTableTest, TracedFailedLookupsRememberTheirTable) {
  Ref<trees> t = At(60, nullptr, nullptr, 0);
  Debugging = 2;
  EXPECT_FALSE(Lookup(61, t.get()).found);
  EXPECT_EQ(LastFailedTable(), t.get());
  EXPECT_TRUE(Lookup(60, t.get()).found);
  EXPECT_EQ(LastFailedTable(), nullptr);
  // The remembered table is already null before this lookup, so the next check shows that a miss
  // on key 1000 at level 0 doesn't set it.
  EXPECT_FALSE(Lookup(1000, t.get()).found);  // keys from 999 on only at level 3
  EXPECT_EQ(LastFailedTable(), nullptr);
  Debugging = 0;
  EXPECT_FALSE(Lookup(61, t.get()).found);
  EXPECT_EQ(LastFailedTable(), nullptr);
}

TEST_F(SymbolTableTest, InsertionTrace) {
  ASSERT_TRUE(InitStrings());
  ASSERT_TRUE(fninitbl());
  for (char c : std::string("abc")) fnaddtbl(c);
  __int__ id{kStackRecord};
  ASSERT_TRUE(fnstrindex(0, 2, &id));
  // Tracing starts after the text has been entered, so the log holds nothing but the two
  // insertions.
  Debugging = 1;
  __tree__ box{kStackRecord};
  ASSERT_TRUE(fnlxintoat(id.value, nullptr, nullptr, &box));
  EXPECT_FALSE(fnlxintoat(id.value, Share(box.value), nullptr, &box));
  EXPECT_EQ(Log(), "*into: 30 'abc',0, <>\n*into: 30 'abc',0,=F, <>\n");
}


// Lookups and duplicate tests that move between tables sharing their older
// entries, long chains among them, answer as the chain does.
TEST_F(SymbolTableTest, TablesOfOneBaseAnswerEachForItself) {
  Ref<trees> base;
  // Three hundred entries at level 0, keys 100 to 399, give a chain long enough that a lookup of
  // 100 from the newest end has to pass all the others.
  for (int32_t k = 100; k < 400; ++k) base = At(k, std::move(base), Int(k), 0);
  Ref<trees> left = With(&fnlxintonew, 500, base.Share(), Int(1));
  left = At(150, std::move(left), Int(2), 1);  // shadows the base's 150
  Ref<trees> right = With(&fnlxintonew, 600, base.Share(), Int(3));
  // The rounds alternate between three tables with a common tail. An answer remembered for one
  // table and reused for another would show up as a wrong value, at the latest in the second
  // round.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(Lookup(150, left.get()).value, Int(2).get());
    EXPECT_EQ(Lookup(150, right.get()).value, Int(150).get());
    EXPECT_EQ(Lookup(150, base.get()).value, Int(150).get());
    EXPECT_TRUE(Lookup(500, left.get()).found);
    EXPECT_FALSE(Lookup(500, right.get()).found);
    EXPECT_FALSE(Lookup(600, left.get()).found);
    EXPECT_EQ(Lookup(600, right.get()).level, 1);
    EXPECT_EQ(Lookup(100, right.get()).value, Int(100).get());
    EXPECT_FALSE(Lookup(99, base.get()).found);
  }
  __tree__ box{kStackRecord};
  EXPECT_FALSE(fnlxinto(150, left.Share(), Int(9), 1, &box));  // in the leading run of level 1
  EXPECT_TRUE(fnlxinto(200, left.Share(), Int(9), 1, &box));   // 200 is only at level 0
  EXPECT_FALSE(fnlxinto(200, base.Share(), Int(9), 0, &box));
  EXPECT_FALSE(fnlxinto(600, right.Share(), Int(9), 1, &box));
  EXPECT_TRUE(fnlxinto(500, right.Share(), Int(9), 1, &box));
  // The head of right is at level 1 and 300 is at level 0, so it isn't here, although Lookup would
  // still find it.
  EXPECT_TRUE(fnnothere(300, right.Share()));
  EXPECT_FALSE(fnnothere(500, left.Share()));
  EXPECT_FALSE(fnnothere(300, base.Share()));
}

TEST_F(SymbolTableTest, AnEntryRelinkedAfterALookupIsSeenRelinked) {
  Ref<trees> t = At(31, nullptr, Int(1), 0);
  t = At(32, std::move(t), Int(2), 0);
  t = At(33, std::move(t), Int(3), 0);
  EXPECT_TRUE(Lookup(31, t.get()).found);
  // PutSubTree changes the entry in place. The head t keeps its identity while the chain behind it
  // shrinks from 33, 32, 31 to 33, 32, so nothing learned in the lookup above may be used again.
  PutSubTree(t->slots[1], 1, nullptr);  // the entry of 32 now ends the chain
  EXPECT_FALSE(Lookup(31, t.get()).found);
  EXPECT_TRUE(Lookup(32, t.get()).found);
  // The head's own link is replaced as well: the chain becomes 33, 34 and the entry of 32 drops
  // out.
  PutSubTree(t.get(), 1, At(34, nullptr, Int(4), 0));
  EXPECT_FALSE(Lookup(32, t.get()).found);
  EXPECT_EQ(Lookup(34, t.get()).value, Int(4).get());
}

}  // namespace
}  // namespace mox::testing
