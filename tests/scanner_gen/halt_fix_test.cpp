// The halt fix: halt moves replaced by the target's moves on the source's
// free classes, with the halt move's actions joined.
#include "compiler/scanner_gen/halt_fix.h"

#include <string>
#include <vector>

#include "grammar_lib/tables/trans_tables.h"
#include "tests/scanner_gen/dfsm_tools.h"
#include "tests/scanner_gen/scanner_gen_fixture.h"

namespace mox::testing {
namespace {

using HaltFix = KitTest;

// A move as the test writes it: from, to, class, action numbers.
struct Mv {
  int32_t from, to, cls;
  std::vector<int32_t> actions;
};

TEST_F(HaltFix, HaltMovesTakeTheTargetsMovesOnFreeClasses) {
  constexpr int32_t kHalt = 9;
  struct Row {
    const char* what;
    std::vector<Mv> table;
    std::vector<std::string> after;
  };
  const Row rows[] = {
      {"no halt move: unchanged",
       {{0, 5, 1, {}}, {5, 0, 2, {1}}},
       {"(0, 5, 1, {})", "(5, 0, 2, {1})"}},
      // The start state's moves in ascending class order, so the inner walk
      // meets class 4 first: it takes the halt entry's place, class 1 is
      // appended, class 2 is p's own.
      {"the halt-fix example",
       {{0, 7, 1, {}}, {0, 8, 2, {}}, {0, 9, 4, {3}}, {5, 0, kHalt, {5}}, {5, 6, 2, {}}, {5, 6, 3, {}}},
       {"(0, 7, 1, {})", "(0, 8, 2, {})", "(0, 9, 4, {3})", "(5, 9, 4, {3, 5})", "(5, 6, 2, {})",
        "(5, 6, 3, {})", "(5, 7, 1, {5})"}},
      {"the target's classes all used: deleted",
       {{0, 7, 1, {}}, {0, 8, 2, {}}, {5, 0, kHalt, {5}}, {5, 6, 1, {}}, {5, 6, 2, {}}},
       {"(0, 7, 1, {})", "(0, 8, 2, {})", "(5, 6, 1, {})", "(5, 6, 2, {})"}},
      {"three free classes: one overwrite, two appends",
       {{0, 7, 1, {}}, {0, 8, 2, {}}, {0, 9, 3, {}}, {5, 0, kHalt, {2}}},
       {"(0, 7, 1, {})", "(0, 8, 2, {})", "(0, 9, 3, {})", "(5, 9, 3, {2})", "(5, 8, 2, {2})",
        "(5, 7, 1, {2})"}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> after;
    KitRun run = Run([&] {
      NewTransTables();
      for (const Mv& m : row.table) fnnotherdetran(m.from, m.to, m.cls, SetOf(m.actions));
      bool ok = scanner_gen::FixHalts(kHalt);
      after = DfsmTexts(DfsmEntries());
      return ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(after, row.after) << row.what;
  }
}

}  // namespace
}  // namespace mox::testing
