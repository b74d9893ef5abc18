// Error companions: a numbered message ends the compile with its text in
// the error line, the output and the stop alert; 0 is a silent failure.
#include <string>

#include "compiler/kit/companion.h"
#include "tests/kit/kit_runner.h"

namespace mox::testing {
namespace {

// The number k picks the row of the table, and kSpellName marks where the spelling of name goes.
// Only k = 0 returns, with true; other numbers abort the compile, whether or not they have a row.
bool named_err(int32_t name, int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "type name ", kSpellName, " already defined"},
      {2, "looking for ';' after type name"},
  };
  return ErrorCompanion(k, kMessages, name);
}

using Companion = KitTest;

TEST_F(Companion, AMessageSpellsTheNameAndEndsTheCompile) {
  bool came_back = false;
  KitRun run = Run([&] {
    WriteS(MakeStr("// so far", 0, 0));
    named_err(StringId("Colour"), 1);
    came_back = true;
    return true;
  });
  // The abort leaves the routine at the call, so neither the assignment nor the return after it
  // runs.
  EXPECT_FALSE(came_back);
  EXPECT_FALSE(run.returned);
  // The alert carries the "====>> " prefix, while the abort message and the last output line hold
  // the bare text.
  EXPECT_EQ(alerts_shown, std::vector<std::string>{"====>> type name Colour already defined"});
  EXPECT_EQ(run.abort_message, "type name Colour already defined");
  EXPECT_EQ(LastLine(run.output), "type name Colour already defined") << run.output;
  EXPECT_TRUE(run.output.starts_with("// so far\n")) << "the message starts on a line of its own";
  EXPECT_TRUE(Has(run.debug, "* Aborting ====>> type name Colour already defined")) << run.debug;
}

TEST_F(Companion, AMessageWithoutANameIsItsText) {
  // Message 2 has no place for a name, so the 0 passed as the name is not spelled.
  KitRun run = Run([] { return named_err(0, 2); });
  EXPECT_EQ(run.abort_message, "looking for ';' after type name");
  EXPECT_EQ(LastLine(run.output), "looking for ';' after type name");
}

TEST_F(Companion, ANumberWithoutAMessageAbortsWithTheGenericLine) {
  KitRun run = Run([] {
    WriteS(MakeStr("kept", 0, 0));
    // 7 has no row in the table. The generic line takes its place, and it too starts on a new line
    // after the pending "kept".
    return named_err(0, 7);
  });
  EXPECT_FALSE(run.returned);
  EXPECT_TRUE(run.abort_message.starts_with("Syntax error ")) << run.abort_message;
  EXPECT_TRUE(run.output.starts_with("kept\n====>> Syntax error ")) << run.output;
}

TEST_F(Companion, ZeroAnswersTrueAndWritesNothing) {
  KitRun run = Run([] {
    WriteS(MakeStr("kept", 0, 0));
    // NoMessages is reached only because the first call returned true, so a true result covers
    // both.
    return named_err(StringId("Colour"), 0) && NoMessages(0);
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  // Not even a line break is added, unlike in the cases that abort.
  EXPECT_EQ(run.output, "kept");
  EXPECT_TRUE(alerts_shown.empty());
}

}  // namespace
}  // namespace mox::testing
