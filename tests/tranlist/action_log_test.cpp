// The readers of the action catalogue: an entry by its number, and the
// debug-channel log of actions and action sets.
#include "compiler/scanner_gen/tranlist/action_catalogue.h"

#include <string>

#include "compiler/kit/frame.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/trees/tree_access.h"
#include "tests/tranlist/tranlist_test_support.h"

namespace mox::testing {
namespace {

using ActionLog = KitTest;

// The set {7, 3, 2}.
int32_t ThreeActions() {
  // Each call is given the set so far and writes the grown set back into the same box, so the last
  // value is the set with all three numbers.
  __int__ box{kStackRecord};
  for (int32_t e : {7, 3, 2}) fnaddset(e, box.value, &box);
  return box.value;
}

// Actions 2 (a token), 1 (end of input, below the top) and 3 (their join).
constexpr const char* kCatalogue =
    "ac[3](ac[2](ac[1](-, tr[1](-)), tr[5]), lc(ac[2](-, tr[5]), ac[1](-, tr[1](-))))";

// The search runs from the newest entry down and stops at the first match, so of two entries with
// number 2 the upper one is returned. It takes either an lx list or the bare chain.
TEST_F(ActionLog, AnEntryIsFoundByItsNumber) {
  struct Row {
    const char* what;
    std::string list;
    int32_t number;
    const char* entry;  // null: not found
  };
  const std::string in_list = std::string("lx(-, ") + kCatalogue + ")";
  const Row rows[] = {
      {"the top", in_list, 3, "ac[3](ac[2](ac[1](-, tr[1](-)), tr[5]), lc(ac[2](-, tr[5]), ac[1](-, tr[1](-))))"},
      {"below the top", in_list, 2, "ac[2](ac[1](-, tr[1](-)), tr[5])"},
      {"the oldest", in_list, 1, "ac[1](-, tr[1](-))"},
      {"the chain itself", kCatalogue, 1, "ac[1](-, tr[1](-))"},
      {"a number never given", in_list, 4, nullptr},
      {"0", in_list, 0, nullptr},
      {"an empty catalogue", "lx(-, -)", 1, nullptr},
      {"no list", "-", 1, nullptr},
      {"a chain of another node", "lx(-, tr[1])", 1, nullptr},
      {"the newest of two with one number", "ac[2](ac[2](-, tr[7]), tr[5])", 2, "ac[2](ac[2](-, tr[7]), tr[5])"},
  };
  for (const Row& row : rows) {
    LocalTree entry;
    std::string found;
    KitRun run = Run([&] {
      bool ok = ntFindNumAct(row.number, &entry, ReadTree(row.list));
      found = TreeText(entry.get());
      return ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_EQ(run.result, row.entry != nullptr) << row.what;
    // A null tree prints as "-", so a failed lookup must also leave the entry empty.
    EXPECT_EQ(found, row.entry ? row.entry : "-") << row.what;
    EXPECT_EQ(run.nt_depth, 0);
  }
}

// A catalogue of 12,000 entries is searched without deep nesting.
TEST_F(ActionLog, ALongCatalogueIsSearchedInALoop) {
  constexpr int32_t kEntries = 12000;
  LocalTree entry;
  int32_t found = 0;
  KitRun run = Run([&] {
    // Linked newest first: ac[n](ac[n - 1](...)).
    Ref<trees> top;
    for (int32_t n = 1; n <= kEntries; ++n) {
      Ref<trees> e = ReadTree("ac[" + std::to_string(n) + "](-, tr[" + std::to_string(n) + "])");
      // The older chain becomes the first child of the new entry, which then becomes the top.
      // After the loop ac[12000] is on top and ac[1] at the bottom, so looking for 1 passes every
      // entry.
      PutSubTree(e.get(), 1, std::move(top));
      top = std::move(e);
    }
    bool ok = ntFindNumAct(1, &entry, std::move(top));
    found = TreeIntOf(entry.get());
    return ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(found, 1);
}

// In the rows, an action found in the catalogue is marked "@" and followed by its tree, while a
// missing one shows an empty tree. The set {7, 3, 2} starts with 7, which is not catalogued, so
// the log stops there and 3 and 2 are not written.
TEST_F(ActionLog, EachCodeWritesItsItem) {
  struct Row {
    const char* what;
    int32_t code, set, number;  // set -1: the set {7, 3, 2}
    bool logged;
    const char* debug;  // the start of the debug text after an "x" ("##": the set's id)
    bool whole;         // the debug text is exactly that
  };
  const Row rows[] = {
      {"another positive code only turns tracing off", 5, 0, 2, false, "x", true},
      {"code 8, a catalogued number", 8, 0, 2, true, "x\nLog#8 Act#2@ +TreeSee -1 ", false},
      {"code 8, a number not catalogued", 8, 0, 9, false, "x\nLog#8 Act#9 +TreeSee -1 <>,\n-TreeSee true\n", true},
      {"code 0, a number", 0, 0, 3, true, "x\nAct#3@ +TreeSee -1 ", false},
      {"code -1 writes no line end", -1, 0, 1, true, "xAct#1@ +TreeSee -1 ", false},
      {"a set up to its first number not catalogued", 0, -1, 0, true,
       "x\nSet##\nAct#7 +TreeSee -1 <>,\n-TreeSee true\n", true},
      {"neither", 0, 0, 0, false, "x\nNot#0", true},
      {"neither, a negative set", 0, -5, -2, false, "x\nNot#", true},
  };
  for (const Row& row : rows) {
    LocalBool logged;
    int32_t after = -1;
    int32_t set = 0;
    KitRun run = Run([&] {
      // Preset to the opposite of what is expected, so the check passes only if the call writes
      // the flag itself.
      logged.value = !row.logged;
      // The set is built inside the run and its id is known only then, so the expected text is
      // completed afterwards.
      set = row.set == -1 ? ThreeActions() : row.set;
      NoisyScan = 1;
      sWriteText("x");  // so that a line end at the start shows
      bool ok = ntActLog(row.code, set, row.number, ReadTree(kCatalogue), &logged);
      // One sum covers both switches; it is 0 when both are off.
      after = Debugging + NoisyScan;
      return ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(logged.value, row.logged) << row.what;
    EXPECT_EQ(after, 0) << row.what << ": both trace switches off";
    std::string expected = row.debug;
    // An id of 12 turns "Set##" into "Set#12". A row with set -1 must contain "##", because
    // replace throws when find gives no position.
    if (row.set == -1) expected.replace(expected.find("##"), 2, "#" + std::to_string(set));
    if (row.whole) {
      EXPECT_EQ(run.debug, expected) << row.what;
    } else {
      // The rest of the text is the dump of the action's tree, which is not compared.
      EXPECT_TRUE(run.debug.starts_with(expected)) << row.what << ":\n" << run.debug;
    }
  }
}

}  // namespace
}  // namespace mox::testing
