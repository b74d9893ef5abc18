// Every message of the front end and the semantic checks through moxc as a
// program: exit status 1, the text as the output's last line and after
// "====>> " in the debug log.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/run_moxc.h"
#include "tests/frontend/message_table.h"

namespace {

TEST(MessageTexts, EveryFrontEndMessageEndsAMoxcRunWithItsText) {
  for (const mox::testing::MessageRow& row : mox::testing::FrontEndMessages()) {
    for (const std::string& grammar : row.grammars) {
      Compiled compiled = CompileInFolder(grammar);
      EXPECT_EQ(compiled.status, 1) << grammar;
      EXPECT_TRUE(compiled.output.ends_with(std::string("\n") + row.message)) << grammar << "\n" << compiled.output;
      EXPECT_NE(compiled.log.find(std::string("====>> ") + row.message + "\r\n"), std::string::npos)
          << grammar << "\n" << compiled.log;
    }
  }
}

}  // namespace
