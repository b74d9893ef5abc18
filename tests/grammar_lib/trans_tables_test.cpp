// The transition tables of the scanner generator.
#include <functional>
#include <string>

#include "grammar_fixture.h"
#include "host/system/threads.h"

namespace mox::testing {
namespace {

// One table seen through the same calls, so every case runs on both.
struct Table {
  const char* name;
  // Takes from, to, label and action; the entry goes to the next free index, starting at 1.
  bool (*append)(int32_t, int32_t, int32_t, int32_t);
  // Takes the index first, then the four fields in the same order as append. A from of -1 with
  // zeros for the rest marks the entry as deleted.
  bool (*fix)(int32_t, int32_t, int32_t, int32_t, int32_t);
  // Takes the index to read, or -1 for the newest entry, then the boxes for index, from, to,
  // label, action and previous.
  bool (*get)(int32_t, __int__*, __int__*, __int__*, __int__*, __int__*, __int__*);
  int32_t (*count)();
  // The highest index that append still fills; the next append ends the compile with the message
  // in full.
  int32_t usable;
  const char* full;
  // The abort of an attempt to delete entry 1.
  const char* delete_first;
  const char* bad_entry_2;  // the abort of an overwrite of entry 2 without a table
};

const Table kTables[] = {
    {"NDFSM", &fnnothertran, &fnfixatran, &fngetatran, &NdfsmCount, 1999, " Transition table is too small",
     "Error in ntfixatran", "Error in ntfixatran"},
    {"DFSM", &fnnotherdetran, &fnfixadetran, &fngetadetran, &DfsmCount, 7999,
     " Deterministic transition table is too small", " Error in fnfixadetran",
     " fnfixadetran error--no index < 0 allowed...illegal value: 2"},
};

class TransTables : public GrammarLibTest {
 protected:
  void SetUp() override {
    GrammarLibTest::SetUp();
    ASSERT_TRUE(NewTransTables());
  }

  // The boxes live on between calls to Get, so a test can see what a failed read did to them and
  // can pass previous on to walk the table.
  struct Read {
    __int__ index{kStackRecord};
    __int__ from{kStackRecord};
    __int__ to{kStackRecord};
    __int__ label{kStackRecord};
    __int__ action{kStackRecord};
    __int__ previous{kStackRecord};

    bool Get(const Table& t, int32_t e) { return t.get(e, &index, &from, &to, &label, &action, &previous); }
  };

  static bool Aborts(const std::function<void()>& step, const std::string& message) {
    // Clears the log first, so the message found afterwards can only come from this step.
    ClearDebugChannel();
    bool thrown = false;
    try {
      step();
    } catch (const host::ThreadEnd&) {
      thrown = true;
    }
    // Done after a normal return too, so the next step starts without a leftover abort. The log is
    // kept, and a failing expectation can print it.
    ResetAbortState();
    return thrown && Log().find("* Aborting " + message) != std::string::npos;
  }
};

TEST_F(TransTables, AnEmptyTableHasNoEntry) {
  for (const Table& t : kTables) {
    Read r;
    r.index.value = 7;
    EXPECT_FALSE(r.Get(t, -1)) << t.name;
    // The 7 put in beforehand shows that a read of an empty table writes 0 as the index.
    EXPECT_EQ(r.index.value, 0) << t.name;
    EXPECT_EQ(t.count(), 0);
  }
}

TEST_F(TransTables, ReadingNewestFirstSkipsDeletedEntries) {
  for (const Table& t : kTables) {
    // Fields go in and come out as (from, to, label, action).
    for (int32_t e = 1; e <= 3; ++e) EXPECT_TRUE(t.append(10 * e, 10 * e + 1, 10 * e + 2, 10 * e + 3));
    EXPECT_EQ(t.count(), 3);
    EXPECT_TRUE(t.fix(2, -1, 0, 0, 0));
    Read r;
    ASSERT_TRUE(r.Get(t, -1)) << t.name;
    EXPECT_EQ(r.index.value, 3);
    EXPECT_EQ(r.from.value, 30);
    EXPECT_EQ(r.to.value, 31);
    EXPECT_EQ(r.label.value, 32);
    EXPECT_EQ(r.action.value, 33);
    // The previous index is simply one lower, even though entry 2 is deleted. Reading 2 then skips
    // to the next live entry, 1, whose previous index 0 ends the walk.
    EXPECT_EQ(r.previous.value, 2);
    ASSERT_TRUE(r.Get(t, r.previous.value)) << t.name;
    EXPECT_EQ(r.index.value, 1);
    EXPECT_EQ(r.from.value, 10);
    EXPECT_EQ(r.previous.value, 0);
    EXPECT_FALSE(r.Get(t, r.previous.value)) << t.name;
    EXPECT_EQ(r.index.value, 0);
    // Boxes are optional.
    EXPECT_TRUE(t.get(3, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    // Overwriting puts a live entry back.
    EXPECT_TRUE(t.fix(2, 5, 6, 7, 8));
    ASSERT_TRUE(r.Get(t, 2));
    EXPECT_EQ(r.index.value, 2);
    EXPECT_EQ(r.to.value, 6);
  }
  // The first table's fixes leave no mark: nothing stands between its three n and the three m of
  // the second table. The two x come from the two fixes of the DFSM entries.
  EXPECT_EQ(Log(), "n n n m m m xx") << "progress marks below level 3";
}

TEST_F(TransTables, TheLastUsableEntryIsAcceptedAndTheNextAborts) {
  for (const Table& t : kTables) {
    ASSERT_TRUE(NewTransTables());  // an abort resets the library
    for (int32_t e = 1; e <= t.usable; ++e) ASSERT_TRUE(t.append(e, e + 1, 0, 0)) << e;
    Read r;
    ASSERT_TRUE(r.Get(t, -1));
    EXPECT_EQ(r.index.value, t.usable);
    EXPECT_EQ(r.to.value, t.usable + 1);
    // The table is full at this point, with indexes 1 to 1999 or 1 to 7999 in use, so one more
    // append has to abort.
    EXPECT_TRUE(Aborts([&] { t.append(1, 2, 3, 4); }, t.full)) << t.name << Log().substr(Log().size() - 80);
  }
}

TEST_F(TransTables, BadOverwritesEndTheCompile) {
  const Table& nd = kTables[0];
  const Table& d = kTables[1];
  // An abort resets the library: the tables are made and filled again.
  auto refill = [&] {
    ASSERT_TRUE(NewTransTables());
    nd.append(1, 2, 3, 4);
    d.append(1, 2, 3, 4);
  };
  refill();
  for (const Table& t : kTables) {
    EXPECT_TRUE(Aborts([&] { t.fix(1, -1, 0, 0, 0); }, t.delete_first)) << t.name;
    refill();
    EXPECT_TRUE(t.fix(1, 5, -5, 0, 0)) << "from + to = 0 is no deletion";
    EXPECT_TRUE(t.fix(0, 1, 1, 1, 1)) << "entry 0 lies inside the table";
  }
  const std::string bad = " fnfixadetran error--no index < 0 allowed...illegal value: ";
  // The highest usable index is 7999, so 8000 is the first one past the end, as 2000 is for the
  // other table below.
  for (int32_t e : {-3, 8000, 0x20000000, INT32_MIN}) {
    EXPECT_TRUE(Aborts([&] { d.fix(e, 1, 1, 1, 1); }, bad + std::to_string(e))) << e << Log();
  }
  for (int32_t e : {-3, 2000, 0x20000000}) {
    EXPECT_TRUE(Aborts([&] { nd.fix(e, 1, 1, 1, 1); }, "Error in ntfixatran")) << e;
  }
  // The aborts above dropped the tables. The last index of each may be overwritten although just
  // entry 1 has been appended.
  refill();
  EXPECT_TRUE(d.fix(7999, 1, 1, 1, 1));
  EXPECT_TRUE(nd.fix(1999, 1, 1, 1, 1));
}

TEST_F(TransTables, WithoutTablesNothingIsStoredOrRead) {
  ResetTransTables();
  for (const Table& t : kTables) {
    Read r;
    r.index.value = 7;
    EXPECT_FALSE(t.append(1, 2, 3, 4));
    EXPECT_FALSE(r.Get(t, -1));
    // Without a table the box keeps its 7, whereas an empty table would have set it to 0.
    EXPECT_EQ(r.index.value, 7);
    EXPECT_TRUE(Aborts([&] { t.fix(2, 1, 1, 1, 1); }, t.bad_entry_2));
  }
}

TEST_F(TransTables, Traces) {
  int32_t set = myaddset(65, 0);
  std::string s = " " + std::to_string(set) + "{65}";
  Debugging = 3;
  fnnothertran(1, 2, set, 7);
  fnnotherdetran(3, 4, 5, 6);
  fnfixatran(1, 1, 2, set, 8);
  fnfixadetran(1, 3, 4, 5, 9);
  // The first table's trace puts the action before the label and shows the label as a set. The
  // second writes from, to, label and action as plain numbers in the order given.
  EXPECT_EQ(Log(), "*nothertran (1) 1 2 7" + s + "\n*notherdetran(1) 3 4 5 6\n*fixatran 1 1 2 8" + s +
                       "\n*fixadetran (1) 3 4 5 9\n");
  Debugging = 2;
  ClearDebugChannel();
  Read r;
  r.Get(kTables[0], -1);
  r.Get(kTables[0], 0);
  r.Get(kTables[1], -1);
  r.Get(kTables[1], 0);
  EXPECT_EQ(Log(), "*getatran(1) 1 2 8" + s + " T\n*getatran(0) --- F\n*getadetran(1) 3 4 5 9 T\n*getadetran(0) F\n");

  ClearDebugChannel();
  // The listing splits the second field into its upper and lower 16 bits: 0x50006 appears as 5 6,
  // and the plain 2 of entry 1 as 0 2. The n in front is the append's progress mark at level 2.
  fnnothertran(0x30002, 0x50006, set, 11);
  fnttranslsts(nullptr);
  EXPECT_EQ(Log(), "n \n*TransList 2\n*1 0 2 8" + s + "\n*2 5 6 11" + s + "\n+TransList 1\n*4 0 4 9 5\n-TransList \n");
}

}  // namespace
}  // namespace mox::testing
