// Numbering actions in the catalogue: new numbers on top, the end-of-input
// action 1 below the top, equal actions found again, and the internal
// failure of a list of another shape, and the joins of two actions.
#include "compiler/scanner_gen/tranlist/action_catalogue.h"

#include <string>
#include <vector>

#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_store.h"
#include "tests/tranlist/tranlist_test_support.h"

namespace mox::testing {
namespace {

using ActionNumbers = KitTest;

// Each row starts from its own freshly read list and catalogues one action, then compares the
// printed entry and the whole list. A new action gets the top entry's number plus one, and an
// empty catalogue counts as if its top were 1, so tr[5] gets 2 there. The older chain is the first
// child of the new entry.
TEST_F(ActionNumbers, ActionsAreNumberedOnceEach) {
  struct Row {
    const char* what;
    const char* list;
    const char* action;
    // The end-of-input action gets 1 whatever the top is, an action found again gets its entry's
    // number, and a null action gets 0 with no entry.
    int32_t number;
    const char* entry;
    const char* list_after;
  };
  const Row rows[] = {
      {"the first action of an empty catalogue", "lx(-, -)", "tr[5](-)", 2, "ac[2](-, tr[5](-))",
       "lx(-, ac[2](-, tr[5](-)))"},
      {"the end-of-input action of an empty catalogue", "lx(-, -)", "tr[1](-)", 1, "ac[1](-, tr[1](-))",
       "lx(-, ac[1](-, tr[1](-)))"},
      {"a new action on top", "lx(-, ac[1](-, tr[1](-)))", "tr[5](-)", 2, "ac[2](ac[1](-, tr[1](-)), tr[5](-))",
       "lx(-, ac[2](ac[1](-, tr[1](-)), tr[5](-)))"},
      {"the end-of-input action below a top of 9", "lx(-, ac[9](ac[8](-, ot[3]), ot[4]))", "tr[1](-)", 1,
       "ac[1](ac[8](-, ot[3]), tr[1](-))", "lx(-, ac[9](ac[1](ac[8](-, ot[3]), tr[1](-)), ot[4]))"},
      {"an equal action is found again", "lx(-, ac[3](ac[2](-, tr[5](-)), ot[4]))", "tr[5](-)", 2,
       "ac[2](-, tr[5](-))", "lx(-, ac[3](ac[2](-, tr[5](-)), ot[4]))"},
      {"bare calls of one function number match", "lx(-, ac[2](-, fn[7]))", "fn[7](-, -, ot[1])", 2,
       "ac[2](-, fn[7])", "lx(-, ac[2](-, fn[7]))"},
      {"a null action", "lx(-, ac[2](-, fn[7]))", "-", 0, "-", "lx(-, ac[2](-, fn[7]))"},
  };
  for (const Row& row : rows) {
    std::string entry, after;
    // No row expects -1, so a number that was not filled in cannot match, not even in the null
    // row, which expects 0.
    int32_t number = -1;
    KitRun run = Run([&] {
      Ref<trees> list = ReadTree(row.list);
      // Both result boxes live only as long as the lambda, so their contents are copied out as
      // text and a plain number before it returns.
      LocalTree e;
      LocalInt n;
      // The call gets its own reference to the list. The one kept here is read afterwards, so a
      // changed catalogue shows only if the list node itself was altered.
      bool ok = ntenumAct(2, list.Share(), ReadTree(row.action), &e, &n);
      entry = TreeText(e.get());
      number = n.value;
      after = TreeText(list.get());
      return ok;
    });
    // An aborted run leaves the texts and the number unfilled, so this check has to come before
    // the ones that read them.
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(number, row.number) << row.what;
    EXPECT_EQ(entry, row.entry) << row.what;
    EXPECT_EQ(after, row.list_after) << row.what;
  }
}

// Actions catalogued one after another with code 2 (code 0 where the row
// says), tracing on before each: a new action leaves both trace switches
// off through the log (not with code 0), an action found again leaves them
// alone; an action found again is the very entry already catalogued.
TEST_F(ActionNumbers, SequencesOfActionsShareNumbers) {
  struct Row {
    const char* what;
    const char* list;
    std::vector<const char*> actions;
    // One number for each action, in the same order. An end-of-input action put below a top of 9
    // leaves that top at 9, so the next new action gets 10.
    std::vector<int32_t> numbers;
    const char* list_after;  // null: not checked
    int32_t code = 2;
  };
  const Row rows[] = {
      {"an empty catalogue numbers from 2", "lx(-, -)", {"tr[5](-)", "tr[6](-)", "tr[5](-)"}, {2, 3, 2},
       "lx(-, ac[3](ac[2](-, tr[5](-)), tr[6](-)))"},
      {"end of input first, then 2", "lx(-, -)", {"tr[1](-)", "tr[5](-)"}, {1, 2},
       "lx(-, ac[2](ac[1](-, tr[1](-)), tr[5](-)))"},
      {"end of input below a top of 9, then 10", "lx(-, ac[9](ac[8](-, ot[3]), ot[4]))", {"tr[1](-)", "tr[5](-)"},
       {1, 10}, "lx(-, ac[10](ac[9](ac[1](ac[8](-, ot[3]), tr[1](-)), ot[4]), tr[5](-)))"},
      {"end of input twice is one entry", "lx(-, -)", {"tr[5](-)", "tr[1](-)", "tr[1](-)"}, {2, 1, 1},
       "lx(-, ac[2](ac[1](-, tr[1](-)), tr[5](-)))"},
      {"tr[1] with a first child is an ordinary action", "lx(-, -)", {"tr[1](ot[2])"}, {2}, nullptr},
      {"tr[2] is an ordinary action", "lx(-, ac[4](-, ot[1]))", {"tr[2](-)"}, {5}, nullptr},
      {"bare calls whose attributes are different objects of one value",
       "lx(-, ac[2](-, fn[7](-, -, ot[1])))", {"fn[$7](-, -, ot[2])"}, {2}, "lx(-, ac[2](-, fn[7](-, -, ot[1])))"},
      {"calls of different functions", "lx(-, ac[2](-, fn[7]))", {"fn[8]"}, {3}, nullptr},
      {"calls with arguments are compared in depth", "lx(-, ac[2](-, fn[7](ot[1], -)))",
       {"fn[7](ot[1], -)", "fn[7](ot[2], -)"}, {2, 3}, nullptr},
      {"calls with receivers are compared in depth", "lx(-, ac[2](-, fn[7](-, ot[1])))", {"fn[7](-, ot[2])"},
       {3}, nullptr},
      {"joins of matching parts match", "lx(-, ac[2](-, lc(fn[7](-, -, ot[1]), tr[5](-))))",
       {"lc(fn[$7](-, -, ot[2]), tr[5](-))", "lc(tr[5](-), fn[7](-, -, ot[1]))"}, {2, 3}, nullptr},
      {"a deep-equal tree", "lx(-, ac[3](ac[2](-, as(ot[1], ty[2], sa[4](-), sl[9])), tr[5](-)))",
       {"as(ot[1], ty[2], sa[4](-), sl[9])"}, {2}, nullptr},
      {"an entry stands for its own action", "lx(-, ac[3](ac[2](-, tr[5](-)), tr[6](-)))", {"ac[7](-, tr[5](-))"},
       {2}, nullptr},
      {"the newest of two equal actions wins", "lx(-, ac[3](ac[2](-, tr[5](-)), tr[5](-)))", {"tr[5](-)"}, {3},
       nullptr},
      {"code 0 leaves tracing on", "lx(-, -)", {"tr[5](-)"}, {2}, nullptr, 0},
  };
  // The list is read once per row and shared by all its actions, so each action sees what the
  // earlier ones catalogued.
  for (const Row& row : rows) {
    std::vector<int32_t> numbers;
    // Problems are gathered as text during the run and reported after it, so one pass can name
    // several actions of a row.
    std::vector<std::string> problems;
    std::string after;
    KitRun run = Run([&] {
      Ref<trees> list = ReadTree(row.list);
      bool ok = true;
      for (const char* text : row.actions) {
        // The top entry before the call. Holding a reference keeps the node alive, so its address
        // cannot be reused by a new node and spoil the comparison below.
        Ref<trees> chain = ChildOf(list.get(), 2);
        LocalTree e;
        LocalInt n;
        // Set again for each action, because the one before may have left the switches off.
        Debugging = 1;
        NoisyScan = 1;
        // The call stands before ok, so it runs even when an earlier action failed, and numbers
        // still gets one element per action.
        ok = ntenumAct(row.code, list.Share(), ReadTree(text), &e, &n) && ok;
        // Read before the switches are cleared; clearing them keeps the lookup below out of the
        // trace.
        bool tracing = Debugging == 1 && NoisyScan == 1;
        Debugging = 0;
        NoisyScan = 0;
        numbers.push_back(n.value);
        LocalTree catalogued;
        // Growth is judged by node address, not by text: the list's second child is now another
        // node than before the call.
        bool grew = ChildOf(list.get(), 2).get() != chain.get();
        // Looking the number up must give the same node that was handed back; an equal copy would
        // not pass.
        if (!ntFindNumAct(n.value, &catalogued, list.Share()) || catalogued.get() != e.get()) {
          problems.push_back(std::string(text) + ": the entry is not the catalogue's");
        }
        // With code 2, a first tr[5] gives a new top, so tracing must be off. The same action
        // again leaves the top as it was, so tracing must still be on. With code 0 it must be on
        // in both cases.
        if (tracing != (row.code == 0 || !grew)) {
          problems.push_back(std::string(text) + ": tracing left " + (tracing ? "on" : "off"));
        }
      }
      after = TreeText(list.get());
      return ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(numbers, row.numbers) << row.what;
    EXPECT_TRUE(problems.empty()) << row.what << ": " << ::testing::PrintToString(problems);
    // A std::string must not be compared with a null pointer, so rows without a list text skip
    // this check.
    if (row.list_after) {
      EXPECT_EQ(after, row.list_after) << row.what;
    }
  }
}

TEST_F(ActionNumbers, AListOfAnotherShapeEndsTheCompile) {
  // The four shapes are a catalogue that is not an ac chain, a list that is not lx, no list, and a
  // bare chain without its lx. ntFindNumAct accepts a bare chain, but adding an action needs the
  // lx node.
  for (const char* list : {"lx(-, tr[2](-))", "tr[5](-)", "-", "ac[2](-, tr[5](-))"}) {
    KitRun run = Run([&] {
      LocalTree e;
      LocalInt n;
      return ntNewAction(ReadTree("tr[5](-)"), &e, &n, ReadTree(list));
    });
    // The call does not come back to the lambda with false; the run is ended, and only the abort
    // message tells why.
    EXPECT_FALSE(run.returned) << list;
    EXPECT_EQ(run.abort_message, "OopsFail !13") << list;
  }
}

// 10,500 actions, more than the nesting guard allows levels: catalogued,
// then searched to the oldest entry, by number, and missed.
TEST_F(ActionNumbers, ALongCatalogueCostsOneLevel) {
  constexpr int32_t kActions = 10500;
  std::vector<int32_t> numbers;
  KitRun run = Run([&] {
    Ref<trees> list = ReadTree("lx(-, -)");
    bool ok = true;
    LocalTree e;
    LocalInt n;
    for (int32_t k = 0; k < kActions && ok; ++k) {
      // Starting at tr[2] keeps clear of tr[1], the end-of-input action. Numbers also start at 2,
      // so tr[m] becomes entry m, and the last one is tr[10501] with number 10501.
      ok = ntNewAction(BuildNode(code::kTr, fnmakeinttree(k + 2), nullptr), &e, &n, list.Share());
    }
    numbers.push_back(n.value);
    // This action is equal to the oldest entry, so the search has to pass all the newer ones
    // before it finds number 2.
    ok = ok && ntenumAct(2, list.Share(), ReadTree("tr[2](-)"), &e, &n);
    numbers.push_back(n.value);
    ok = ok && ntFindNumAct(2, &e, list.Share());
    numbers.push_back(TreeIntOf(e.get()));
    // Not catalogued yet, so the whole chain is searched in vain. It gets 1 and leaves the top
    // number at 10501.
    ok = ok && ntenumAct(2, list.Share(), ReadTree("tr[1](-)"), &e, &n);
    numbers.push_back(n.value);
    // Another miss through the whole chain, which now adds a top entry with number 10502.
    ok = ok && ntenumAct(2, list.Share(), ReadTree("ot[3]"), &e, &n);
    numbers.push_back(n.value);
    // One above the highest number given, so the lookup by number must reach the end of the chain
    // and fail.
    ok = ok && !ntFindNumAct(kActions + 3, &e, list.Share());
    return ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(numbers, (std::vector<int32_t>{kActions + 1, 2, 2, 1, kActions + 2}));
  // The nesting guard reports itself in the debug text. Its absence, with the depth back at 0,
  // shows that the chain's length did not turn into nested calls.
  EXPECT_EQ(run.debug.find("RunawayRecur calling "), std::string::npos);
  EXPECT_EQ(run.nt_depth, 0);
}

TEST_F(ActionNumbers, AJoinItemIsLogged) {
  int32_t level = -1;
  KitRun run = Run([&] {
    // The switch starts at 2 and must be 0 afterwards, so writing the item also ends tracing.
    Debugging = 2;
    ntcatalogy(0, 5, 7, 12);
    level = Debugging;
    return true;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_NE(run.debug.find("TM5+7=12; "), std::string::npos) << run.debug;
  EXPECT_EQ(level, 0);
}

// The catalogue holds 2 (token 5) and 3 (token 6); the parts are its
// entries by number (0: null; -1: the action of entry 2 as a tree of its
// own, not the entry). Each join runs twice with tracing on: a new lc turns
// tracing off, so its item comes when it is found again.
TEST_F(ActionNumbers, JoinsOfTwoActions) {
  struct Row {
    const char* what;
    bool flag;
    int32_t first;
    int32_t second;
    // Expected from both runs of the join. With parts 2 and 3 the first run adds their lc as 4,
    // one above the top, and the second run finds that 4 again.
    int32_t number;
    // A part on its own comes back as the entry even where the number stays 0, so the entry alone
    // does not tell whether the join was numbered.
    const char* entry;
    const char* item;  // "" when no join item is written
    bool noisy_left;   // NoisyScan still on after the join found again
  };
  const Row rows[] = {
      {"first alone, catalogued as itself", true, 2, 0, 2, "ac[2](-, tr[5](-))", "TM2+0=2; ", true},
      {"second alone", true, 0, 3, 3, "ac[3](ac[2](-, tr[5](-)), tr[6](-))", "TM0+3=3; ", true},
      {"one part with flag 0: number 0", false, 2, 0, 0, "ac[2](-, tr[5](-))", "", false},
      {"the other part with flag 0: number 0", false, 0, 3, 0, "ac[3](ac[2](-, tr[5](-)), tr[6](-))", "", false},
      {"no parts with flag 0", false, 0, 0, 0, "-", "", false},
      {"a part that is an action, not its entry: number 0", true, -1, 0, 0, "tr[5](-)", "", false},
      {"no parts", true, 0, 0, 0, "-", "", false},
      {"both parts: their lc catalogued", true, 2, 3, 4,
       "ac[4](ac[3](ac[2](-, tr[5](-)), tr[6](-)), lc(ac[2](-, tr[5](-)), ac[3](ac[2](-, tr[5](-)), tr[6](-))))",
       "TM2+3=4; ", false},
      {"both parts, one not catalogued as itself: no item", true, -1, 3, 4,
       "ac[4](ac[3](ac[2](-, tr[5](-)), tr[6](-)), lc(tr[5](-), ac[3](ac[2](-, tr[5](-)), tr[6](-))))", "", false},
  };
  for (const Row& row : rows) {
    std::string entry;
    int32_t number = -1, again = -1, debugging = -1, noisy = -1;
    KitRun run = Run([&] {
      Ref<trees> list = ReadTree("lx(-, ac[3](ac[2](-, tr[5](-)), tr[6](-)))");
      // Part -1 is read anew at each call, so the second join is given a different tr[5] object.
      // It still has to get number 4, which shows that the lc is matched by content.
      auto part = [&](int32_t n) -> Ref<trees> {
        if (n < 0) return ReadTree("tr[5](-)");
        LocalTree e;
        // Take hands the reference out of the local box. A number of 0, or one that is not found,
        // gives a null part.
        return n > 0 && ntFindNumAct(n, &e, list.Share()) ? e.Take() : nullptr;
      };
      LocalTree e;
      LocalInt n;
      Debugging = 1;
      bool ok = ntCatAct(row.flag, list.Share(), part(row.first), part(row.second), &e, &n);
      Debugging = 0;
      entry = TreeText(e.get());
      number = n.value;
      // The first join may have turned the switches off, so both are set again for the second one.
      Debugging = 1;
      NoisyScan = 1;
      ok = ok && ntCatAct(row.flag, list.Share(), part(row.first), part(row.second), &e, &n);
      again = n.value;
      // Read before the two switches are cleared, as they hold what the second join left behind.
      debugging = Debugging;
      noisy = NoisyScan;
      Debugging = 0;
      NoisyScan = 0;
      return ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(number, row.number) << row.what;
    EXPECT_EQ(again, row.number) << row.what << ": joined again";
    EXPECT_EQ(entry, row.entry) << row.what;
    EXPECT_EQ(debugging, 0) << row.what;
    EXPECT_EQ(noisy, row.noisy_left ? 1 : 0) << row.what;
    if (*row.item) {
      // The debug text holds the traces of both joins, so the item is searched for and the whole
      // text is not compared.
      EXPECT_NE(run.debug.find(row.item), std::string::npos) << row.what << ": " << run.debug;
    } else {
      // The text of both runs is searched, so neither the first join nor the repeated one may
      // write an item.
      EXPECT_EQ(run.debug.find("TM"), std::string::npos) << row.what << ": " << run.debug;
    }
  }
}

}  // namespace
}  // namespace mox::testing
