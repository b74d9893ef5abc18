// Copies between variables and their holders: the copy-out of synthesized
// attributes at a function's end, both directions, exchanges for trees and
// tables, the order inside a vt, no null test for variables other than
// attributes or in a scanner action, and the internal failure of an empty
// variable.
#include <string>
#include <vector>

#include "compiler/codegen/names/attribute_passing.h"
#include "tests/codegen/names_fixture.h"

namespace mox::testing {
namespace {

using codegen::ntcopydeprams;
using codegen::ntwraptobject;

using AttributePassing = NamesTest;

// Inside " if (ok) {": column 10, indentation 1.
constexpr LayoutCells kInsideOk = {0, 0, 10, 0, 1, 0};

TEST_F(AttributePassing, EachVariableIsCopiedOnALineOfItsOwn) {
  struct Row {
    const char* what;
    bool tokattrs;
    const char* var;
    int32_t dir;
    const char* text;
  };
  const Row table[] = {
      {"bool attribute, store", false, "at[\"z\"](-, -, ty[2])", 0, "\n  if (atz_!=null) atz_.x=atz;"},
      {"bool attribute, fetch", false, "at[\"z\"](-, -, ty[2])", 1, "\n  if (atz_!=null) atz=atz_.x;"},
      {"tree attribute, store", false, "at[\"t\"](-, -, ty[3])", 0, "\n  if (att_!=null) _XCH_(att_.x,att);"},
      {"table local, fetch", false, "vr[\"s\"](ty[5])", 1, "\n  _XCH_(vrs,vrs_.x);"},
      {"int temporary, fetch", false, "tv[4](ty[1])", 1, "\n   tv4=tv4_.x;"},
      {"attribute in a scanner action", true, "at[\"z\"](-, -, ty[2])", 0, "\n   atz_.x=atz;"},
      {"token attribute in a scanner action", true, "at[\"z\"](-, tk[258], ty[1])", 0, "\n   sv258z_.x=sv258z;"},
      {"vt: second, then first", false, "vt(vr[\"a\"](ty[1]), vr[\"b\"](ty[1]))", 0,
       "\n   vrb_.x=vrb;\n   vra_.x=vra;"},
      {"vt without a first", false, "vt(-, vr[\"v\"](ty[1]))", 0, "\n   vrv_.x=vrv;"},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    calls.push_back([=](Written&) { return ntwraptobject(row.tokattrs, ReadTree(row.var), row.dir, 1); });
  }
  std::vector<Written> rows = WriteEach(calls, kInsideOk);
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_TRUE(rows[i].ok) << table[i].what;
    EXPECT_EQ(rows[i].text, table[i].text) << table[i].what;
  }
}

// A line just begun (column 0) is not ended again.
TEST_F(AttributePassing, CopyOnALineJustBegunAddsNoLineEnd) {
  std::vector<Written> rows =
      WriteEach({[](Written&) { return ntwraptobject(false, ReadTree("at[\"z\"](-, -, ty[2])"), 0, 1); }},
                {0, 0, 0, 0, 1, 0});
  EXPECT_EQ(rows[0].text, "if (atz_!=null) atz_.x=atz;");
}

TEST_F(AttributePassing, SynthesizedAttributesAreCopiedOutInDeclarationOrder) {
  std::vector<Written> rows = WriteEach(
      {[](Written&) { return ntcopydeprams(ReadTree("at[\"t\"](at[\"z\"](-, -, ty[2]), -, ty[3])")); },
       [](Written&) { return ntcopydeprams(ReadTree("-")); },
       [](Written&) { return ntcopydeprams(ReadTree("vr[\"z\"](ty[2])")); }},
      kInsideOk);
  EXPECT_TRUE(rows[0].ok);
  EXPECT_EQ(rows[0].text, "\n  if (atz_!=null) atz_.x=atz;\n  if (att_!=null) _XCH_(att_.x,att);");
  EXPECT_TRUE(rows[1].ok) << "the empty chain";
  EXPECT_EQ(rows[1].text, "");
  EXPECT_FALSE(rows[2].ok) << "a subject that is no chain";
  EXPECT_EQ(rows[2].text, "");
}

TEST_F(AttributePassing, AnEmptyVariableEndsTheCompile) {
  KitRun run = Run([] {
    SetLayout(kInsideOk);
    ntwraptobject(false, ReadTree("vt(-, -)"), 0, 1);
    return true;
  });
  EXPECT_FALSE(run.returned);
  EXPECT_TRUE(run.output.ends_with("\nOopsFail !11")) << run.output;
}

}  // namespace
}  // namespace mox::testing
