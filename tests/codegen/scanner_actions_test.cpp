// The scanner's own statements: the end-of-input action and a token's
// accept action with its attribute saves, written as ntflatten writes a
// scanner action (outer kind 0, indent 2, no error companion).
#include <string>
#include <vector>

#include "tests/codegen/rules_fixture.h"

namespace mox::testing {
namespace {

using codegen::kBlockList;

using ScannerActions = RulesTest;

// After the label of an action case: markers off, mid-line.
constexpr LayoutCells kAfterLabel = {0, -1, 9, 0, 0, 0};

struct ActionRow {
  const char* what;
  const char* action;
  const char* written;
  int32_t column;  // cell 2 after
};

TEST_F(ScannerActions, EndOfInputAndTokenActions) {
  const std::vector<ActionRow> rows = {
      {"end of input", "tr[1](-)", "\n   badChar=true;", 13},
      {"end of input with saves is a token action", "tr[1](at[\"x\"](-, tk[1]))", "\n   NexToken=1; sa1x=sv1x;",
       15},
      {"a token without attributes", "tr[9](-)", "\n   NexToken=9;", 14},
      {"a token of arity 0", "tr[12]", "\n   NexToken=12;", 14},
      {"two saves, oldest first", "tr[7](at[\"x\"](at[\"y\"](-, tk[7]), tk[7]))", "\n   NexToken=7; sa7x=sv7x; sa7y=sv7y;",
       16},
  };
  std::vector<RowCall> calls;
  for (const ActionRow& row : rows) {
    std::string action = row.action;
    calls.push_back([action](Written&) {
      return codegen::ntflatten(ReadTree(kNoCompanion), kBlockList, 2, ReadTree(action));
    });
  }
  std::vector<Written> written = WriteEach(calls, kAfterLabel);
  ASSERT_EQ(written.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_TRUE(written[i].ok) << rows[i].what;
    EXPECT_EQ(written[i].text, rows[i].written) << rows[i].what;
    EXPECT_EQ(written[i].cells[2], rows[i].column) << rows[i].what;
  }
}

// A save chain the accept case cannot write gives way to the later cases;
// the last takes any statement as a condition, which a tr node is not: the
// compile ends, the copies before the broken link written.
TEST_F(ScannerActions, ABrokenSaveChainEndsTheCompileAfterTheCopiesBeforeIt) {
  KitRun run = Run([&] {
    SetLayout(kAfterLabel);
    return codegen::ntflatten(ReadTree(kNoCompanion), kBlockList, 2, ReadTree("tr[4](at[\"x\"](vr[\"y\"], tk[4]))"));
  });
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "OopsFail !10");
  EXPECT_NE(run.output.find("\n   NexToken=4; sa4x=sv4x;"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace mox::testing
