// Golden texts of the tree dump: null trees, cycles, width and depth limits,
// every node kind, dump slots and trim entries.
#include <string>

#include "grammar_fixture.h"
#include "grammar_lib/trees/dump_slots.h"
#include "grammar_lib/trees/dump_trim.h"
#include "grammar_lib/sets/set_store.h"

namespace mox::testing {
namespace {

// Node codes and their names.
constexpr int32_t kTk = 4;  // "tk"
constexpr int32_t kNt = 5;  // "nt"
constexpr int32_t kTr = 9;  // "tr"

class TreeDump : public GrammarLibTest {
 protected:
  // tr(tk(5), nt(7)): the leaves are the shared int leaves.
  void SetUp() override {
    GrammarLibTest::SetUp();
    root = Node(kTr, Node(kTk, Int(5)), Node(kNt, Int(7)));
    tk = root->slots[1];
    nt = root->slots[2];
    five = tk->slots[1];
    seven = nt->slots[1];
  }

  void TearDown() override {
    root.Reset();
    GrammarLibTest::TearDown();
  }

  std::string Dump(const trees* t, int32_t depth, int32_t width) {
    ClearDebugChannel();
    ShoTreDeep(t, depth, width);
    return Log();
  }

  std::string Gold(const std::string& text) { return Golden(text, {root.get(), tk, nt, five, seven}); }

  Ref<trees> root;
  trees* tk = nullptr;
  trees* nt = nullptr;
  trees* five = nullptr;
  trees* seven = nullptr;
};

TEST_F(TreeDump, NullTrees) {
  EXPECT_EQ(Dump(nullptr, 5, 99), "<>");
  EXPECT_EQ(Dump(nullptr, 5, 0), "<>");
  EXPECT_EQ(Dump(nullptr, 5, 3), ". . . <>");
}

TEST_F(TreeDump, WidthAndDepthLimits) {
  struct Case {
    int32_t depth;
    int32_t width;
    const char* golden;
  } cases[] = {
      {1, 99, "#1<tr #2<..> #3<..>>"},
      {2, 99, "#1<tr #2<tk #4<..>> #3<nt #5<..>>>"},
      {3, 99, "#1<tr #2<tk #4<5>> #3<nt #5<7>>>"},
      {0, 99, "#1<..>"},
      {-4, 99, "#1<..>"},
      {3, 60, "#1<tr #2<tk #4<5>> #3<nt #5<7>>>"},
      {3, 0, "#1<tr \n. #2<tk \n. . #4<5>> \n. #3<nt \n. . #5<7>>>"},
      {2, 0, "#1<tr \n. #2<tk \n. . #4<..>> \n. #3<nt \n. . #5<..>>>"},
      // A negative width -w - 1 looks like width w.
      {3, -1, "#1<tr \n. #2<tk \n. . #4<5>> \n. #3<nt \n. . #5<7>>>"},
      {1, -100, "#1<tr #2<..> #3<..>>"},
      // From depth 7777 on the first child is shown briefly on the same line.
      {9999, 99, "#1<tr #2<..> #3<nt #5<7>>>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dump(root.get(), c.depth, c.width), Gold(c.golden)) << c.depth << "/" << c.width;
  }
}

// Below width 32 the first 20 dots of an indentation are followed by blanks.
TEST_F(TreeDump, IndentationByWidth) {
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += ". ";
  EXPECT_EQ(Dump(root.get(), 1, 30),
            Gold(twenty + std::string(10, '.') + "#1<tr \n" + twenty + std::string(11, '.') + "#2<..> \n" +
                 twenty + std::string(11, '.') + "#3<..>>"));
  EXPECT_EQ(Dump(root.get(), 1, 31),
            Gold(twenty + std::string(11, '.') + "#1<tr \n" + std::string(32, '.') + "#2<..> \n" +
                 std::string(32, '.') + "#3<..>>"));
  // At width 59 the node still starts a new line; its children (60) do not.
  // A blank past column 64 breaks the line.
  EXPECT_EQ(Dump(root.get(), 2, 59), Gold(std::string(59, '.') + "#1<tr\n #2<tk #4<..>> #3<nt #5<..>>>"));
}

TEST_F(TreeDump, ANodeThatIsItsOwnChildIsShownOnce) {
  Ref<trees> self = Node(kTr, nullptr);
  self->slots[1] = self.get();  // not counted: the slot is emptied again below
  EXPECT_EQ(Dump(self.get(), 5, 99), Golden("#1<tr #1<..#>>", {self.get()}));
  EXPECT_EQ(Dump(self.get(), 5, 0), Golden("#1<tr \n. #1<..#>>", {self.get()}));
  EXPECT_EQ(KindByte(self.get()), kKindTree) << "the dump mark is cleared again";
  self->slots[1] = nullptr;
}

TEST_F(TreeDump, NothingAtANegativeTraceLevel) {
  Debugging = -1;
  EXPECT_EQ(Dump(root.get(), 3, 0), "");
}

TEST_F(TreeDump, LeafKindsAndMarks) {
  ASSERT_TRUE(InitStrings());
  __int__ id{kStackRecord};
  ASSERT_TRUE(fninitbl());
  for (char c : std::string("a-b")) fnaddtbl(c);
  ASSERT_TRUE(fnstrindex(0, 2, &id));
  int32_t set = myaddset(1, myaddset(3, 0));
  Ref<trees> name = fnmakestrtree(id.value);
  Ref<trees> unnamed = fnmakestrtree(999);
  Ref<trees> set_leaf = fnmakesettree(set);
  Ref<trees> boolean = nuTrInt(4, kKindBool);
  std::string set_text = " " + std::to_string(set) + "{3 1}";
  EXPECT_EQ(Dump(name.get(), 1, 99), Golden("#1<30=`a-b`>", {name.get()}));
  EXPECT_EQ(Dump(unnamed.get(), 1, 99), Golden("#1<999>", {unnamed.get()}));
  EXPECT_EQ(Dump(set_leaf.get(), 1, 99), Golden("#1<" + set_text + ">", {set_leaf.get()}));
  EXPECT_EQ(Dump(set_leaf.get(), 1, 0), Golden("#1<" + set_text + ">", {set_leaf.get()}));
  EXPECT_EQ(Dump(boolean.get(), 1, 99), Golden("#1<T>", {boolean.get()}));

  // The comparison mark shows as a backquote after the name; a kind byte
  // beyond 7 is reported and the dump of that node ends there.
  SetKindByte(root.get(), kKindTree | kCompareMark);
  EXPECT_EQ(Dump(root.get(), 1, 99), Gold("#1<tr` #2<..> #3<..>>"));
  SetKindByte(tk, 9);
  EXPECT_EQ(Dump(root.get(), 2, 99),
            Gold("#1<tr` #2<9HUH?>\n" + std::string(49, '=') + "\n #3<nt #5<..>>>"));
  SetKindByte(tk, kKindTree);
  SetKindByte(root.get(), kKindTree);
  SetKindByte(nt, 0);  // kind none
  EXPECT_EQ(Dump(nt, 1, 99), Gold("#3<?>"));
  SetKindByte(nt, kKindTree);
}

TEST_F(TreeDump, TheAttributeFollowsTheNode) {
  Ref<trees> t = NodeWith(kNt, Node(kTk, Int(5)), Int(7));
  EXPECT_EQ(Dump(t.get(), 5, 99), Golden("#1<nt #3<7>>%#2<tk #4<..>>", {t.get(), t->slots[0], t->slots[1], five}));
}

TEST_F(TreeDump, PackedAttributes) {
  Ref<trees> p = Node(0, Int(5), nullptr, nullptr, nullptr, Int(7));
  SetKindByte(p.get(), kKindPacked);
  p->value = 3;
  EXPECT_EQ(Dump(p.get(), 2, 99), Golden("#1<@ 3/#2<5>/<>/<>/<>/#3<7>>", {p.get(), five, seven}));
  EXPECT_EQ(Dump(p.get(), 1, 99), Golden("#1<@ 3/#2<..>/<>/<>/<>/#3<..>>", {p.get(), five, seven}));
  SetKindByte(p.get(), kKindTree);
}

class TableDump : public TreeDump {
 protected:
  void SetUp() override {
    TreeDump::SetUp();
    ASSERT_TRUE(InitStrings());
    key_abc = Enter("abc");
    key_ab = Enter("a-b");
    older = nuTable(key_abc, 1, nullptr, Int(5));
    newer = nuTable(key_ab, 2, older.Share(), Int(7));
  }

  void TearDown() override {
    newer.Reset();
    older.Reset();
    TreeDump::TearDown();
  }

  int32_t Enter(const std::string& text) {
    __int__ id{kStackRecord};
    fninitbl();
    for (char c : text) fnaddtbl(c);
    fnstrindex(0, 2, &id);
    return id.value;
  }

  std::string Gold(const std::string& text) { return Golden(text, {newer.get(), older.get(), five, seven}); }

  int32_t key_abc = 0;
  int32_t key_ab = 0;
  Ref<trees> older;
  Ref<trees> newer;
};

TEST_F(TableDump, OlderEntriesComeFirst) {
  struct Case {
    int32_t debugging;
    int32_t levels;
    int32_t depth;
    int32_t width;
    const char* golden;
  } cases[] = {
      {0, 0, 999, 0, "#1<#2<<>\n:abc #3<5>\n:`a-b` #4<7>"},
      {0, 1, 999, 0, "#1<#2<<>\n 1:abc #3<5>\n 2:`a-b` #4<7>"},
      // Indented dumps show the older entries briefly.
      {0, 0, 999, 2, ". . #1<#2<..>\n:`a-b` #4<7>"},
      {3, 0, 999, 0, "#1<#2<<>\n:abc 30 \n. #3<5>\n:`a-b` 33 \n. #4<7>"},
      {3, 0, 1, 99, "#1<#2<..>\n:`a-b` 33 #4<..>"},
  };
  for (const Case& c : cases) {
    Debugging = c.debugging;
    LevelsShown = c.levels;
    EXPECT_EQ(Dump(newer.get(), c.depth, c.width), Gold(c.golden)) << c.debugging << "/" << c.width;
  }
}

TEST_F(TableDump, ShoTableAndShoTree) {
  Debugging = 2;
  ClearDebugChannel();
  ShoTable(newer.get());
  ShoTable(newer.get());  // the last table shown again: briefly
  EXPECT_EQ(Log(), Gold(" \n#1<#2<<>\n:abc #3<5>\n:`a-b` #4<7>; #1<#2<..>\n:`a-b` #4<7>;"));
  Debugging = 1;
  ClearDebugChannel();
  ShoTree(root.get());
  EXPECT_EQ(Log(), TreeDump::Gold(" #1<tr #2<tk #4<..>> #3<nt #5<..>>>,"));
  Debugging = 2;
  ClearDebugChannel();
  ShoTree(tk);
  EXPECT_EQ(Log(), TreeDump::Gold(" \n#2<tk \n. #4<5>>,"));
}

TEST_F(TreeDump, SlottedTreesAreLabelledAndShownBrieflyWhenSeenLately) {
  ASSERT_TRUE(fndumpslot(root.Share(), 3));
  EXPECT_FALSE(fndumpslot(root.Share(), 16));
  EXPECT_FALSE(fndumpslot(root.Share(), -1));
  Debugging = 2;
  EXPECT_EQ(Dump(root.get(), 2, 99), Gold("{3}#1<tr #2<tk #4<..>> #3<nt #5<..>>>"));
  EXPECT_EQ(Dump(root.get(), 2, 99), Gold("{3}#1<..>"));
  EXPECT_EQ(Dump(tk, 1, 99), Gold("#2<tk #4<..>>")) << "only the slotted tree is shortened";
  Debugging = 1;
  EXPECT_EQ(Dump(root.get(), 2, 99), Gold("{3}#1.."));
  Debugging = 3;
  EXPECT_EQ(Dump(root.get(), 1, 99), Gold("{3}#1<tr #2<..> #3<..>>"));

  // fnttreedmp puts the tree back with its mark cleared: dumped in full.
  Debugging = 2;
  ClearDebugChannel();
  fnttreedmp(root.Share());
  EXPECT_EQ(Log().substr(0, 8 + Num(root.get()).size()), Gold("{3}\n#1<tr "));

  // The mark lasts 5000 lines from the full dump.
  ASSERT_TRUE(fndumpslot(root.Share(), 3));
  ClearDebugChannel();
  ShoTreDeep(root.get(), 1, 99);
  for (int i = 0; i < 4999; ++i) sWriteLn();
  size_t from = Log().size();
  ShoTreDeep(root.get(), 1, 99);
  EXPECT_EQ(Log().substr(from), Gold("{3}#1<..>"));
  sWriteLn();
  from = Log().size();
  ShoTreDeep(root.get(), 1, 99);
  EXPECT_EQ(Log().substr(from), Gold("{3}#1<tr #2<..> #3<..>>"));

  __int__ slot{kStackRecord};
  EXPECT_TRUE(FindDumpSlot(root.Share(), &slot));
  EXPECT_EQ(slot.value, 3);
  EXPECT_TRUE(FindDumpSlot(root.Share(), &slot));
  EXPECT_EQ(slot.value, -1);
  EXPECT_EQ(Dump(root.get(), 1, 99), Gold("#1<tr #2<..> #3<..>>"));
}

TEST_F(TreeDump, TrimmedChildIsShownBrieflyAfterTheFirstTime) {
  ASSERT_TRUE(fntrtrtrim(root.Share(), 2));
  EXPECT_EQ(DumpTrimList()[0], 1);
  EXPECT_EQ(DumpTrimList()[1], kTr | 2 << 8);
  std::string full = Gold("#1<tr #2<tk #4<5>> #3<nt #5<7>>>");
  EXPECT_EQ(Dump(root.get(), 3, 99), full);
  EXPECT_EQ(DumpTrimList()[2], root->serial) << "the node met is recorded";
  EXPECT_EQ(Dump(root.get(), 3, 99), Gold("#1<tr #2<tk #4<5>> #3<nt #5<..>>>"));
  // Another node of the code is met for the first time: in full.
  Ref<trees> other = Node(kTr, Int(5), Node(kNt, Int(7)));
  EXPECT_EQ(Dump(other.get(), 3, 99),
            Golden("#1<tr #2<5> #3<nt #4<7>>>", {other.get(), five, other->slots[2], seven}));
  // A child named by a trim entry is not expanded at depth 0.
  EXPECT_EQ(Dump(root.get(), 1, 99), Gold("#1<tr #2<..> #3<..>>"));
}

TEST_F(TreeDump, TheSixtyFifthTrimEntryIsRefused) {
  for (int32_t i = 0; i < kMaxTrimEntries; ++i) EXPECT_TRUE(fntrtrtrim(Share(tk), i % 8)) << i;
  EXPECT_FALSE(fntrtrtrim(Share(tk), 1));
  EXPECT_EQ(DumpTrimList()[0], kMaxTrimEntries);
  EXPECT_EQ(DumpTrimList()[1], kTk | 7 << 8) << "newest first";
  EXPECT_EQ(DumpTrimList()[kMaxTrimEntries], kTk);
  ResetDumpState();
  Ref<trees> big_code = Node(256);
  EXPECT_FALSE(fntrtrtrim(nullptr, 1));
  EXPECT_FALSE(fntrtrtrim(big_code.Share(), 1));
  EXPECT_FALSE(fntrtrtrim(Share(tk), -1));
  EXPECT_EQ(DumpTrimList()[0], 0);
}

TEST_F(TreeDump, TrimListMeetRecordsAndMovesNodesMet) {
  ASSERT_TRUE(fntrtrtrim(root.Share(), 2));
  const auto& list = DumpTrimList();
  EXPECT_EQ(TrimListMeet(77, 1), 0);  // not met: recorded, go on with entry 0
  EXPECT_EQ(list[2], 77);
  EXPECT_EQ(TrimListMeet(77, 1), -2);  // met: the child of entry 1
  EXPECT_EQ(list[2], 77);
  EXPECT_EQ(list[3], 0);

  // Serials met long ago move to the front when met again; recent ones stay.
  for (int32_t s = 1000; s < 1200; ++s) TrimListMeet(s, 1);
  EXPECT_EQ(list[2], 1199);
  EXPECT_EQ(list[201], 1000);
  EXPECT_EQ(list[202], 77);
  EXPECT_EQ(TrimListMeet(77, 1), -2);
  EXPECT_EQ(list[2], 77);
  EXPECT_EQ(list[3], 1199);
  EXPECT_EQ(list[202], 1000);
  EXPECT_EQ(TrimListMeet(1198, 1), -2);
  EXPECT_EQ(list[4], 1198) << "position 4 is not beyond 128: it stays";

  // A full list drops its oldest serial; word 511 is the last one used.
  for (int32_t s = 5000; s < 5400; ++s) TrimListMeet(s, 1);
  EXPECT_EQ(list[2], 5399);
  EXPECT_EQ(list[401], 5000);
  EXPECT_EQ(list[402], 77);
  EXPECT_EQ(list[511], 1091);
}

}  // namespace
}  // namespace mox::testing
