/*
 * Checks the two-letter names of node codes and the table behind them. Channel 0 spells to the log
 * and channel 1 to the output file. NameOf empties that file before each spelling, so what it
 * reads back is one name alone.
 */
#include "grammar_lib/trees/node_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "grammar_fixture.h"

namespace mox::testing {
namespace {

class NodeNameTest : public GrammarLibTest {
 protected:
  void SetUp() override {
    GrammarLibTest::SetUp();
    OpenOutputFile();
  }

  std::string NameOf(int32_t code) {
    ClearOutput();
    SpellNodeName(1, code);
    return OutputText();
  }
};

TEST_F(NodeNameTest, SpellsToEitherChannel) {
  SpellNodeName(0, 1);
  EXPECT_EQ(Log(), "ty");
  EXPECT_EQ(OutputText(), "");
  struct Case {
    int32_t code;
    std::string name;
  };
  const Case cases[] = {{0, "no"},   {5, "nt"},   {45, "pk"},  {46, "ar"},  {82, "sl"},
                        {92, "zz"},  {93, "ab"},  {137, "ze"}, {138, "ln"}, {139, std::string(2, '\0')},
                        {-1, ""},    {140, ""},   {1000, ""}};
  for (const Case& c : cases) EXPECT_EQ(NameOf(c.code), c.name) << c.code;
  EXPECT_EQ(Log(), "ty");  // the output spellings wrote nothing to the log
}

TEST_F(NodeNameTest, TableLayoutAndOrder) {
  EXPECT_EQ(NodeNames.header.origin, 0xBBBBBBBBu);
  EXPECT_EQ(NodeNames.header.word1, 0xFFFFFFFFu);
  EXPECT_EQ(NodeNames.header.nwords, 140u);
  // A name fills the low two bytes of its word: 0x73 is s and 0x6C is l.
  EXPECT_EQ(NodeNames.words[82], 0x2020736C);  // "  sl"
  EXPECT_EQ(NodeNames.words[139], 0);
  std::set<std::string> names;
  for (int32_t code = 0; code < 139; ++code) names.insert(NameOf(code));
  EXPECT_EQ(names.size(), 139u);  // no two codes share a name
  // The names ascend in two runs, 46 to 92 and 93 to 137, so each loop starts one past its run's
  // first code.
  for (int32_t code = 47; code <= 92; ++code) EXPECT_LT(NameOf(code - 1), NameOf(code)) << code;
  for (int32_t code = 94; code <= 137; ++code) EXPECT_LT(NameOf(code - 1), NameOf(code)) << code;
}

}  // namespace
}  // namespace mox::testing
