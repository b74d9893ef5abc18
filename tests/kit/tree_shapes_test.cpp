#include "compiler/kit/tree_shapes.h"

#include <gtest/gtest.h>

#include <utility>

#include "grammar_lib/tree_access.h"
#include "grammar_lib/tree_replace.h"
#include "tests/grammar_lib/grammar_fixture.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

class TreeShapesTest : public GrammarLibTest {};

TEST(TreeShapes, TheTypeChildOfEachValueEntry) {
  EXPECT_EQ(TypeChildOf(code::kAt), 3);
  EXPECT_EQ(TypeChildOf(code::kVr), 1);
  EXPECT_EQ(TypeChildOf(code::kGl), 1);
  EXPECT_EQ(TypeChildOf(code::kSa), 2);
  EXPECT_EQ(TypeChildOf(code::kTv), 0);
}

TEST_F(TreeShapesTest, BuildNodeTakesItsArityFromTheChildrenGiven) {
  EXPECT_EQ(TreeText(BuildNode(code::kTf, nullptr).get()), "tf");
  EXPECT_EQ(TreeText(BuildNode(code::kSl, fnmakeinttree(4)).get()), "sl[4]");
  EXPECT_EQ(TreeText(BuildNode(code::kNt, nullptr, nullptr, nullptr).get()), "nt(-, -)");
  Ref<trees> full = BuildNode(code::kRt, nullptr, Int(1), Int(2), Int(3), Int(4), Int(5), Int(6), Int(7), Int(8));
  EXPECT_EQ(TreeText(full.get()), "rt(1, 2, 3, 4, 5, 6, 7, 8)");
}

TEST_F(TreeShapesTest, ChildOfReadsEverySlotOfANodeAndNothingElse) {
  Ref<trees> t = ReadTree("rt[9](1, 2, 3, 4, 5, 6, 7, 8)");
  for (int32_t k = 0; k <= 8; ++k) EXPECT_EQ(TreeIntOf(ChildOf(t.get(), k).get()), k == 0 ? 9 : k) << k;
  EXPECT_EQ(TreeIntOf(DecorationOf(t.get()).get()), 9);
  EXPECT_FALSE(ChildOf(t.get(), 9));
  EXPECT_FALSE(ChildOf(t.get(), -1));
  Ref<trees> short_node = ReadTree("nt(5)");
  EXPECT_FALSE(ChildOf(short_node.get(), 2)) << "beyond the arity";
  EXPECT_FALSE(ChildOf(fnmakeinttree(5).get(), 0));
  EXPECT_FALSE(ChildOf(nullptr, 1));
}

TEST_F(TreeShapesTest, ANodeRebuiltInPlaceIsSeenByEveryHolder) {
  Ref<trees> current = ReadTree("nt");
  Ref<trees> first = BuildNode(code::kCa, nullptr, current.Share());
  Ref<trees> second = BuildNode(code::kAl, nullptr, nullptr, current.Share());
  replacetree(current.Share(), ReadTree("nt[\"r\"]"));
  EXPECT_EQ(TreeText(first.get()), "ca(nt[\"r\"])");
  EXPECT_EQ(TreeText(second.get()), "al(-, nt[\"r\"])");
}

}  // namespace
}  // namespace mox::testing
