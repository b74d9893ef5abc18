/*
 * Checks the ids that ntPreLoSetNums gives to the one-character sets: {0} gets 1, {1} gets 257,
 * and {2} to {256} get their own number. The cells are counted before the loop, since asking for
 * {257} adds a set, which takes id 258.
 */
#include "compiler/scanner_gen/tranlist/set_numbers.h"

#include <vector>

#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/sets/set_store.h"
#include "tests/kit/kit_runner.h"

namespace mox::testing {
namespace {

using SetNumbers = KitTest;

TEST_F(SetNumbers, TheOneCharacterSetsGetFixedIds) {
  std::vector<int32_t> ids(258);  // ids[x] := the id of {x}
  int32_t cells = 0;
  KitRun run = Run([&] {
    bool ok = ntPreLoSetNums();
    cells = SetCellsInUse();
    for (int32_t x = 0; x <= 257; ++x) {
      __int__ id{kStackRecord};
      fnaddset(x, 0, &id);
      ids[static_cast<size_t>(x)] = id.value;
    }
    return ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(cells, 257);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 257);
  for (int32_t x = 2; x <= 256; ++x) EXPECT_EQ(ids[static_cast<size_t>(x)], x) << x;
  EXPECT_EQ(ids[257], 258) << "the next set is new";
}

}  // namespace
}  // namespace mox::testing
