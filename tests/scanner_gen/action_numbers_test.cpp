// Numbering actions in the catalogue: new numbers on top, the end-of-input
// action 1 below the top, equal actions found again, and the internal
// failure of a list of another shape, and the joins of two actions.
#include "compiler/scanner_gen/action_numbers.h"

#include <string>

#include "compiler/kit/frame.h"
#include "compiler/scanner_gen/action_log.h"
#include "tests/kit/tree_notation.h"
#include "tests/scanner_gen/scanner_gen_fixture.h"

namespace mox::testing {
namespace {

using ActionNumbers = KitTest;

// The catalogue is a chain of ac entries under the lx, highest number on top, each entry holding
// the ones below it and its action. An empty chain gives 2 to an ordinary action, because 1 is
// kept for the end-of-input action tr[1].
TEST_F(ActionNumbers, ActionsAreNumberedOnceEach) {
  struct Row {
    const char* what;
    const char* list;
    const char* action;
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
    int32_t number = -1;
    KitRun run = Run([&] {
      Ref<trees> list = ReadTree(row.list);
      LocalTree e;
      LocalInt n;
      // The list is shared, not copied: new entries are hung into this same tree, which is why it
      // is printed again after the call.
      bool ok = ntenumAct(2, list.Share(), ReadTree(row.action), &e, &n);
      entry = TreeText(e.get());
      number = n.value;
      after = TreeText(list.get());
      return ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    // A null action also counts as success, with number 0 and a null entry.
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(number, row.number) << row.what;
    EXPECT_EQ(entry, row.entry) << row.what;
    EXPECT_EQ(after, row.list_after) << row.what;
  }
}

TEST_F(ActionNumbers, AListOfAnotherShapeEndsTheCompile) {
  KitRun run = Run([] {
    LocalTree e;
    LocalInt n;
    // The lx must hold an ac entry or nothing; here a tr stands in its place, and the compile is
    // aborted instead of returning false.
    return ntNewAction(ReadTree("tr[5](-)"), &e, &n, ReadTree("lx(-, tr[2](-))"));
  });
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "OopsFail !13");
}

TEST_F(ActionNumbers, AJoinItemIsLogged) {
  int32_t level = -1;
  KitRun run = Run([&] {
    Debugging = 2;
    ntcatalogy(0, 5, 7, 12);
    // Read inside the run to catch what ntcatalogy left behind: it writes its item and then sets
    // the level from 2 to 0.
    level = Debugging;
    return true;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_NE(run.debug.find("TM5+7=12; "), std::string::npos) << run.debug;
  EXPECT_EQ(level, 0);
}

// The catalogue holds 2 (token 5) and 3 (token 6); the parts are its
// entries by number (0: null, -1: a tree equal to entry 2 but not it).
// Each join runs twice with tracing on: a new lc turns tracing off, so
// its item comes when it is found again.
TEST_F(ActionNumbers, JoinsOfTwoActions) {
  struct Row {
    const char* what;
    bool flag;
    int32_t first;
    int32_t second;
    int32_t number;
    const char* entry;
    const char* item;  // "" when no join item is written
  };
  const Row rows[] = {
      {"first alone, catalogued as itself", true, 2, 0, 2, "ac[2](-, tr[5](-))", "TM2+0=2; "},
      {"second alone", true, 0, 3, 3, "ac[3](ac[2](-, tr[5](-)), tr[6](-))", "TM0+3=3; "},
      {"one part with flag 0: number 0", false, 2, 0, 0, "ac[2](-, tr[5](-))", ""},
      {"a part equal to an entry but not it: number 0", true, -1, 0, 0, "tr[5](-)", ""},
      {"no parts", true, 0, 0, 0, "-", ""},
      {"both parts: their lc catalogued", true, 2, 3, 4,
       "ac[4](ac[3](ac[2](-, tr[5](-)), tr[6](-)), lc(ac[2](-, tr[5](-)), ac[3](ac[2](-, tr[5](-)), tr[6](-))))",
       "TM2+3=4; "},
  };
  for (const Row& row : rows) {
    std::string entry;
    int32_t number = -1, again = -1;
    KitRun run = Run([&] {
      Ref<trees> list = ReadTree("lx(-, ac[3](ac[2](-, tr[5](-)), tr[6](-)))");
      // Fetches a part out of the list itself, so that it is the very entry and not merely an
      // equal tree. For -1 a separate tree is built, which the join does not recognise as
      // catalogued and therefore numbers 0.
      auto part = [&](int32_t n) -> Ref<trees> {
        if (n < 0) return ReadTree("tr[5](-)");
        LocalTree e;
        return n > 0 && ntFindNumAct(n, &e, list.Share()) ? e.Take() : nullptr;
      };
      LocalTree e;
      LocalInt n;
      Debugging = 1;
      // With both parts 2 and 3 the join makes an lc of the two entries and adds it as 4, one
      // above the top. With one part there is nothing to combine, and that part comes back as the
      // entry, even where the number is 0.
      bool ok = ntCatAct(row.flag, list.Share(), part(row.first), part(row.second), &e, &n);
      Debugging = 0;
      entry = TreeText(e.get());
      number = n.value;
      // The first join may have switched tracing off, so it is switched on again for the second.
      Debugging = 1;
      ok = ok && ntCatAct(row.flag, list.Share(), part(row.first), part(row.second), &e, &n);
      again = n.value;
      Debugging = 0;
      return ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(number, row.number) << row.what;
    // Joining the same parts again must find the existing entry: 2 and 3 give 4 both times, not 5.
    EXPECT_EQ(again, row.number) << row.what << ": joined again";
    EXPECT_EQ(entry, row.entry) << row.what;
    if (*row.item) {
      EXPECT_NE(run.debug.find(row.item), std::string::npos) << row.what << ": " << run.debug;
    } else {
      // Rows without an item expect no join trace from either of the two calls.
      EXPECT_EQ(run.debug.find("TM"), std::string::npos) << row.what << ": " << run.debug;
    }
  }
}

}  // namespace
}  // namespace mox::testing
