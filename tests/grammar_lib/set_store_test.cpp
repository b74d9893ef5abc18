/*
 * Exercises a store that keeps a set as a chain of cells and names it by an integer, with 0 for
 * the empty set. A chain runs from the largest 24-bit key down and chains share cells, so when no
 * two keys are equal the order of adding does not matter and comparing ids compares sets. The
 * helpers build sets, list them and run the merges, which are checked against fixed cases and a
 * model. Ids count up from 1 in a fresh store, so some tests expect exact numbers.
 */
#include "grammar_lib/sets/set_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "grammar_fixture.h"
#include "grammar_lib/sets/set_ops.h"
#include "host/system/threads.h"

namespace mox::testing {
namespace {

class SetStoreTest : public GrammarLibTest {
 protected:
  // The id of the set of the elements, added in the order given.
  static int32_t SetOf(std::initializer_list<int32_t> elements) {
    // The box is both the set added to and the place for the result: it starts at 0, the empty
    // set, and holds the id so far after each step.
    __int__ box{kStackRecord};
    for (int32_t e : elements) fnaddset(e, box.value, &box);
    return box.value;
  }
  static int32_t SetOf(const std::set<int32_t>& elements) {
    int32_t id = 0;
    for (int32_t e : elements) id = myaddset(e, id);
    return id;
  }
  static std::vector<int32_t> Elements(int32_t set) {
    std::vector<int32_t> out;
    __int__ box{kStackRecord};
    // Position 0 is the element with the largest key. The call fails at the first position past
    // the end, at once for an empty set, and that ends the loop.
    for (int32_t n = 0; fnsetelem(n, set, &box); ++n) out.push_back(box.value);
    return out;
  }
  using Merge = bool (*)(int32_t, int32_t, __int__*);
  static int32_t Apply(Merge merge, int32_t a, int32_t b) {
    __int__ box{kStackRecord};
    EXPECT_TRUE(merge(a, b, &box));
    return box.value;
  }
  static std::string Shown(int32_t set, int32_t limit) {
    ClearDebugChannel();
    myShoSet(set, limit);
    return DebugChannelText();
  }
};

TEST_F(SetStoreTest, EqualSetsHaveEqualIds) {
  int32_t a = SetOf({5, 3});
  int32_t b = SetOf({3, 5});
  EXPECT_GT(a, 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Elements(a), (std::vector<int32_t>{5, 3}));
  EXPECT_EQ(SetOf({9, 1, 4, 7}), SetOf({7, 4, 9, 1}));
  EXPECT_NE(SetOf({1, 2}), SetOf({1, 3}));
  __int__ box{kStackRecord};
  EXPECT_TRUE(fnaddset(3, a, &box));  // already there: the same set
  EXPECT_EQ(box.value, a);
  EXPECT_FALSE(fnaddset(3, a, nullptr));
}

TEST_F(SetStoreTest, Identities) {
  int32_t s = SetOf({8, 6, 2});
  int32_t t = SetOf({6, 3});
  // Negative elements (the scanner generator stores negated ids) have the
  // largest keys: P lists -5 first.
  int32_t p = SetOf({-5, 7, 3});
  // 5 and 0x1000005 share a key; so do -1 and 0xFFFFFF.
  int32_t q = SetOf({9, 5, 0x1000005, 2});
  struct Case {
    const char* what;
    Merge merge;
    int32_t a;
    int32_t b;
    int32_t expect;
  };
  // Each expected set is built with this table, before a merge runs, so a merge must arrive at an
  // id that exists already. The Q rows show that an equal key is not enough: taking 5 from Q
  // leaves 0x1000005. Where two elements share a key, the expected set adds them in the order the
  // result holds them.
  const Case cases[] = {
      {"s | 0", &fnunion, s, 0, s},
      {"0 | s", &fnunion, 0, s, s},
      {"s | s", &fnunion, s, s, s},
      {"s | t", &fnunion, s, t, SetOf({8, 6, 3, 2})},
      {"t | s", &fnunion, t, s, SetOf({8, 6, 3, 2})},
      {"bad | s", &fnunion, -1, s, s},
      {"s & 0", &fnintersect, s, 0, 0},
      {"s & s", &fnintersect, s, s, s},
      {"s & t", &fnintersect, s, t, SetOf({6})},
      {"s - s", &fndifference, s, s, 0},
      {"s - 0", &fndifference, s, 0, s},
      {"0 - s", &fndifference, 0, s, 0},
      {"s - t", &fndifference, s, t, SetOf({8, 2})},
      {"t - s", &fndifference, t, s, SetOf({3})},
      {"P - {7}", &fndifference, p, SetOf({7}), SetOf({-5, 3})},
      {"P - {-5}", &fndifference, p, SetOf({-5}), SetOf({7, 3})},
      {"P & {3}", &fnintersect, p, SetOf({3}), SetOf({3})},
      {"P & {-5, 8}", &fnintersect, p, SetOf({-5, 8}), SetOf({-5})},
      {"P | {-2, 4}", &fnunion, p, SetOf({-2, 4}), SetOf({-2, -5, 7, 4, 3})},
      {"{-2, 4} | P", &fnunion, SetOf({-2, 4}), p, SetOf({-2, -5, 7, 4, 3})},
      {"Q - {5}", &fndifference, q, SetOf({5}), SetOf({9, 0x1000005, 2})},
      {"Q - {0x1000005}", &fndifference, q, SetOf({0x1000005}), SetOf({9, 5, 2})},
      {"Q & {0x1000005, 2}", &fnintersect, q, SetOf({0x1000005, 2}), SetOf({0x1000005, 2})},
      {"Q | {5}", &fnunion, q, SetOf({5}), q},
      {"{-1} | {0xFFFFFF}", &fnunion, SetOf({-1}), SetOf({0xFFFFFF}), SetOf({-1, 0xFFFFFF})},
      {"{-1, 0xFFFFFF} - {-1}", &fndifference, SetOf({-1, 0xFFFFFF}), SetOf({-1}), SetOf({0xFFFFFF})},
  };
  for (const Case& c : cases) EXPECT_EQ(Apply(c.merge, c.a, c.b), c.expect) << c.what;
  EXPECT_FALSE(fnunion(s, t, nullptr));
  EXPECT_FALSE(fnintersect(s, t, nullptr));
  EXPECT_FALSE(fndifference(s, t, nullptr));
}

// The merges against a model of the sets, on many pseudo-random sets: every
// result is the one id of the expected elements.
TEST_F(SetStoreTest, MergesAgreeWithAModel) {
  uint32_t seed = 12345;
  // A linear congruential generator with a fixed start, so a failing round can be repeated. It
  // wraps at 32 bits, and the value comes from the upper half, as the low bits repeat sooner.
  // Values from 0 to 59 make overlaps common.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 16) % 60);
  };
  for (int round = 0; round < 300; ++round) {
    std::set<int32_t> ma;
    std::set<int32_t> mb;
    for (int i = next() % 20; i > 0; --i) ma.insert(next());
    for (int i = next() % 20; i > 0; --i) mb.insert(next());
    int32_t a = SetOf(ma);
    int32_t b = SetOf(mb);
    std::set<int32_t> u;
    std::set<int32_t> n;
    std::set<int32_t> d;
    std::set_union(ma.begin(), ma.end(), mb.begin(), mb.end(), std::inserter(u, u.end()));
    std::set_intersection(ma.begin(), ma.end(), mb.begin(), mb.end(), std::inserter(n, n.end()));
    std::set_difference(ma.begin(), ma.end(), mb.begin(), mb.end(), std::inserter(d, d.end()));
    ASSERT_EQ(Apply(&fnunion, a, b), SetOf(u)) << round;
    ASSERT_EQ(Apply(&fnintersect, a, b), SetOf(n)) << round;
    ASSERT_EQ(Apply(&fndifference, a, b), SetOf(d)) << round;
    // std::includes takes the containing range first, so the model's arguments are the other way
    // round from IsSubset.
    ASSERT_EQ(IsSubset(a, b), std::includes(mb.begin(), mb.end(), ma.begin(), ma.end())) << round;
    __int__ size{kStackRecord};
    ASSERT_TRUE(fnsetsize(a, &size));
    ASSERT_EQ(size.value, static_cast<int32_t>(ma.size()));
  }
}

TEST_F(SetStoreTest, ElementsMembershipAndFreeInts) {
  int32_t s = SetOf({1, 2, 4});
  __int__ box{kStackRecord};
  EXPECT_TRUE(fnsetelem(0, s, &box));
  EXPECT_EQ(box.value, 4);
  EXPECT_FALSE(fnsetelem(3, s, &box));
  EXPECT_FALSE(fnsetelem(0, 0, &box));
  EXPECT_FALSE(fnsetelem(-1, s, &box));
  // The result is the smallest positive number not in the set: {4 2 1} lacks 3, the empty set
  // lacks 1 and {500 3 2 1} lacks 4.
  EXPECT_TRUE(FirstFreeInt(s, &box));
  EXPECT_EQ(box.value, 3);
  EXPECT_TRUE(FirstFreeInt(0, &box));
  EXPECT_EQ(box.value, 1);
  EXPECT_TRUE(FirstFreeInt(SetOf({3, 2, 1, 500}), &box));
  EXPECT_EQ(box.value, 4);
  EXPECT_TRUE(fninset(2, s));
  EXPECT_FALSE(fninset(3, s));
  EXPECT_TRUE(fnnotinset(3, s));
  EXPECT_FALSE(InSet(2, 99999));  // an id not in use is the empty set
  EXPECT_TRUE(fnsetcheck(s, &box));
  EXPECT_FALSE(fnsetcheck(SetCellsInUse() + 1, &box));
  EXPECT_FALSE(fnsetcheck(-1, &box));
  EXPECT_TRUE(IsSubset(SetOf({4, 1}), s));
  EXPECT_FALSE(IsSubset(SetOf({4, 3}), s));
  EXPECT_TRUE(IsSubset(0, s));
}

TEST_F(SetStoreTest, ElementsWithEqualKeysBothStay) {
  // 5 and 0x1000005 share the 24-bit key 5: the newer goes after the older.
  int32_t s = SetOf({7, 5, 3});
  __int__ box{kStackRecord};
  ASSERT_TRUE(fnaddset(0x1000005, s, &box));
  EXPECT_EQ(Elements(box.value), (std::vector<int32_t>{7, 5, 0x1000005, 3}));
  // The search has to go on past 5, whose key is the same but whose value is not.
  EXPECT_TRUE(InSet(0x1000005, box.value));
  EXPECT_TRUE(InSet(5, box.value));
}

TEST_F(SetStoreTest, Display) {
  int32_t s = SetOf({3, 2, 1});
  std::string id = std::to_string(s);
  // A limit of 2 leaves dots for the third element; 3 fits exactly, and 0 means no limit.
  EXPECT_EQ(Shown(s, 2), " " + id + "{3 2..}");
  EXPECT_EQ(Shown(s, 0), " " + id + "{3 2 1}");
  EXPECT_EQ(Shown(s, 3), " " + id + "{3 2 1}");
  int32_t w = SetOf({300, 200, 100, 5, 3});
  EXPECT_EQ(Shown(w, -10), " " + std::to_string(w) + "{300.. 5 3}");
  EXPECT_EQ(Shown(0, 0), " 0{}");
  Debugging = 2;
  ClearDebugChannel();
  ShoSett(s);
  EXPECT_EQ(Log(), " " + id + "{3 2 1}");
}

TEST_F(SetStoreTest, InsertionTrace) {
  SetTraceFlag = true;
  EXPECT_EQ(myaddset(5, 0), 1);
  EXPECT_EQ(Log(), " $0+5+1 ");
  ClearDebugChannel();
  // 5 has the larger key and stays in front, so 3 is first added to the empty tail, the part in
  // brackets, which gives cell 2 for {3}. Then 5 before cell 2 gives cell 3 for {5 3}. Cell 1 is
  // not changed, so its id still means {5}.
  EXPECT_EQ(myaddset(3, 1), 3);
  EXPECT_EQ(Log(), " $1:5+3[ $0+3+2 ]  $2:3+5+3 ");
  ClearDebugChannel();
  EXPECT_EQ(myaddset(5, 3), 3);
  EXPECT_EQ(Log(), " $3:5+5= ");
}

TEST_F(SetStoreTest, InitSetsEmptiesTheStore) {
  // Added upward, each element goes in front and takes one new cell, so the id is 3 and three
  // cells are in use.
  int32_t a = SetOf({4, 9, 12});
  int32_t used = SetCellsInUse();
  ASSERT_TRUE(InitSets());
  EXPECT_EQ(SetCellsInUse(), 0);
  EXPECT_FALSE(InSet(4, a));
  EXPECT_EQ(SetOf({4, 9, 12}), a);  // the same cells again, found by no stale chain
  EXPECT_EQ(SetCellsInUse(), used);
}

TEST_F(SetStoreTest, CapacityAndOverflow) {
  EXPECT_FALSE(SetSetCapacity(3));
  EXPECT_FALSE(SetSetCapacity(8192));
  // The size counts units of 1024 cells and has to be set before the array is made. Id 0 is the
  // empty set, so 4096 cells give the ids 1 to 4095.
  ASSERT_TRUE(SetSetCapacity(4));
  EXPECT_EQ(SetCapacity(), 4096);
  int32_t s = 0;
  for (int32_t e = 1; e < 4096; ++e) s = myaddset(e, s);  // one new cell each: 1..4095
  EXPECT_EQ(SetCellsInUse(), 4095);
  EXPECT_FALSE(SetSetCapacity(8));  // the array exists
  EXPECT_THROW(myaddset(4096, s), host::ThreadEnd);
  EXPECT_NE(Log().find("* Aborting ***Set Oflo***"), std::string::npos) << Log();
  EXPECT_EQ(SetCellsInUse(), 0) << "the abort reset the library";
}

TEST_F(SetStoreTest, DifferenceTrace) {
  int32_t a = SetOf({3, 2});
  int32_t b = SetOf({2});
  Debugging = 3;
  ClearDebugChannel();
  __int__ box{kStackRecord};
  // In a fresh store {3 2} is cell 3, {2} is its tail, cell 2, and {3} is cell 1 from the first
  // addition, so the line reads 3{3 2} - 2{2} = 1{3}.
  EXPECT_TRUE(fndifference(a, b, &box));
  EXPECT_EQ(Log(), "*diff: " + std::to_string(a) + "{3 2} - " + std::to_string(b) + "{2} = " +
                       std::to_string(box.value) + "{3}\n");
  EXPECT_EQ(Debugging, 3);
}

}  // namespace
}  // namespace mox::testing
