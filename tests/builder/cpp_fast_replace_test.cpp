// The "prep" and "fix" passes: the one-pass version and the chains of
// replacements, case by case, and the log line of the one pass.
#include "builder/cpp_output/fast_replace.h"

#include <gtest/gtest.h>

#include <string>

#include "cpp_output_fixture.h"

namespace mox::testing {
namespace {

using FastReplaceTest = CppOutputTest;

TEST_F(FastReplaceTest, PrepAndFixOneByOneAndAsChains) {
  // The two columns differ in two rows. A brace at the start of the line after "if (a)" is joined
  // only by the one pass, and a closing parenthesis after a line end at the very start of the text
  // only by the chains. Neither way repeats itself: "a\n\n)" loses just one of its two line ends.
  const struct {
    int32_t mode;
    const char* in;
    const char* fast;
    const char* chains;
  } cases[] = {
      {kPrepMode, "f(a\n)\n;", "f(a);", "f(a);"},
      {kPrepMode, "f(a\n, b\n, c)", "f(a, b, c)", "f(a, b, c)"},
      {kPrepMode, "a;\n}\n}\nx", "a;}}\nx", "a;}}\nx"},
      {kPrepMode, "x\n}\n", "x\n}\n", "x\n}\n"},
      {kPrepMode, "if (a)\n {", "if (a) {", "if (a) {"},
      {kPrepMode, "if (a)\n{", "if (a) {", "if (a)\n{"},
      {kPrepMode, "a\n\n)", "a\n)", "a\n)"},
      {kPrepMode, "x;\n\n}", "x;\n\n}", "x;\n\n}"},
      {kFixMode, "a\rb\r\n", "a\nb\n\n", "a\nb\n\n"},
      {kFixMode, "f() { // x", "f() {\t// x", "f() {\t// x"},
      {kFixMode, "a /b", "a /b", "a /b"},
      {kPrepMode, "\n)", "\n)", ")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(T(FastReplacement(c.mode, S(c.in), S("M "))), c.fast) << c.in;
    EXPECT_EQ(T(ReplaceChains(c.mode, S(c.in))), c.chains) << c.in;
    // PrepareCppText picks the way by this switch, so its result must equal that of the direct
    // call above. The loop leaves the switch at 0, and SetUp turns it on again for the next test.
    FastReplaceOn = 1;
    EXPECT_EQ(T(PrepareCppText(c.mode, S(c.in), S("M "))), c.fast) << c.in;
    FastReplaceOn = 0;
    EXPECT_EQ(T(PrepareCppText(c.mode, S(c.in), S("M "))), c.chains) << c.in;
  }
}

TEST_F(FastReplaceTest, CapsLockLogsShortResults) {
  FastReplaceOn = 1;
  FastReplacement(kPrepMode, S("f(a\n)"), S("M "));
  // The same call is made first with the flag off, so the trace found later can only come from the
  // flag. The 4 in it is the length of "f(a)".
  EXPECT_EQ(Log().find("@@@@@"), std::string::npos);
  CapsLockLog = 1;
  FastReplacement(kPrepMode, S("f(a\n)"), S("M "));
  CapsLockLog = 0;
  EXPECT_NE(Log().find("@@@@@ 4 @@@@@ f(a)@@@@@"), std::string::npos) << Log();
}

}  // namespace
}  // namespace mox::testing
