// The attribute dumps of the traces: the suffix of each type, declaration
// order, the fold against the room a dump reserves, the column of the empty
// chain, token forms above mode 7, and the failures of a type without a
// suffix and of a free type.
#include <string>
#include <vector>

#include "compiler/codegen/names/attribute_dumps.h"
#include "tests/codegen/names_fixture.h"

namespace mox::testing {
namespace {

using codegen::ntshowdeprams;

using AttributeDumps = NamesTest;

TEST_F(AttributeDumps, EachAttributeIsDumpedByItsTypesWriter) {
  struct Row {
    const char* chain;
    int32_t mode;
    bool ok;
    const char* text;
  };
  const Row table[] = {
      {"at[\"y\"](at[\"x\"](-, -, ty[1]), -, ty[3])", 0, true, " ShoInt(atx); ShoTree(aty);"},
      {"at[\"b\"](at[\"a\"](-, -, ty[2]), -, ty[4])", 1, true, " ShoBool(ata); ShoSett(atb);"},
      {"at[\"d\"](at[\"c\"](-, -, ty[5]), -, ty[6])", 1, true, " ShoTable(atc); ShoStrn(atd);"},
      {"at[\"x\"](-, -, ty[33])", 0, true, " ShoInt(atx);"},
      {"at[\"x\"](-, tk[258], ty[1])", 9, true, " ShoInt(sv258x);"},
      {"at[\"x\"](-, tk[258], ty[1])", 1, true, " ShoInt(atx);"},
      {"at[\"x\"](-, -, ty)", 0, false, " Sho"},
      {"vr[\"x\"](ty[1])", 0, false, ""},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    calls.push_back([=](Written&) { return ntshowdeprams(0, row.mode, ReadTree(row.chain)); });
  }
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_EQ(rows[i].ok, table[i].ok) << table[i].chain;
    EXPECT_EQ(rows[i].text, table[i].text) << table[i].chain;
  }
}

// A dump of x (int) reserves 3 + 20 + 3 columns: from column 50 it still
// fits after a blank, from 51 it starts a new line of five blanks.
TEST_F(AttributeDumps, ADumpWithoutRoomStartsANewLine) {
  auto dump = [](Written&) { return ntshowdeprams(0, 0, ReadTree("at[\"x\"](-, -, ty[1])")); };
  std::vector<Written> fits = WriteEach({dump}, {0, 0, 50, 0, 2, 0});
  std::vector<Written> folds = WriteEach({dump}, {0, 0, 51, 0, 2, 0});
  EXPECT_EQ(fits[0].text, " ShoInt(atx);");
  EXPECT_EQ(folds[0].text, "\n     ShoInt(atx);");
}

TEST_F(AttributeDumps, TheCallersTextIsCountedOnceBeforeTheFirstDump) {
  auto dump = [](Written&) { return ntshowdeprams(7, 0, ReadTree("at[\"y\"](at[\"x\"](-, -, ty[1]), -, ty[1])")); };
  std::vector<Written> rows = WriteEach({[](Written&) { return ntshowdeprams(7, 0, ReadTree("-")); }});
  std::vector<Written> fits = WriteEach({dump}, {0, 0, 20, 0, 2, 0});
  std::vector<Written> folds = WriteEach({dump}, {0, 0, 44, 0, 2, 0});
  EXPECT_TRUE(rows[0].ok);
  EXPECT_EQ(rows[0].text, "");
  EXPECT_EQ(rows[0].cells, (LayoutCells{0, 0, 17, 0, 2, 0}));
  EXPECT_EQ(fits[0].text, " ShoInt(atx); ShoInt(aty);");
  EXPECT_EQ(folds[0].text, "\n     ShoInt(atx); ShoInt(aty);") << "col moves the first dump past its room";
}

// A free type ends the compile in the type's width, before the dump writes.
TEST_F(AttributeDumps, AFreeTypeEndsTheCompileBeforeItsDump) {
  KitRun run = Run([] {
    SetLayout(kMidLine);
    ntshowdeprams(0, 0, ReadTree("at[\"x\"](-, -, tf)"));
    return true;
  });
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.output.find("Sho"), std::string::npos) << run.output;
  EXPECT_TRUE(run.output.ends_with("\nOopsFail !11")) << run.output;
}

}  // namespace
}  // namespace mox::testing
