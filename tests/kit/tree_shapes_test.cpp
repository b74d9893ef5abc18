/*
 * Tests the helpers that build nodes, read their slots and name the positions of children, and the
 * replacement of a node in place. Input trees are mostly written in the tree notation through
 * ReadTree, and results are turned back into text with TreeText, so a mismatch shows the whole
 * tree.
 */
#include "compiler/kit/tree_shapes.h"

#include <gtest/gtest.h>

#include <utility>

#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_replace.h"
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
  // Slot 0 holds the decoration and is never a child, so 0 can stand for "no type child".
  EXPECT_EQ(TypeChildOf(code::kTv), 0);
}

TEST_F(TreeShapesTest, BuildNodeTakesItsArityFromTheChildrenGiven) {
  EXPECT_EQ(TreeText(BuildNode(code::kTf, nullptr).get()), "tf");
  EXPECT_EQ(TreeText(BuildNode(code::kSl, fnmakeinttree(4)).get()), "sl[4]");
  // The first null is the decoration and the other two are children. Empty children count towards
  // the arity, hence "(-, -)" and not a bare "nt".
  EXPECT_EQ(TreeText(BuildNode(code::kNt, nullptr, nullptr, nullptr).get()), "nt(-, -)");
  Ref<trees> full = BuildNode(code::kRt, nullptr, Int(1), Int(2), Int(3), Int(4), Int(5), Int(6), Int(7), Int(8));
  EXPECT_EQ(TreeText(full.get()), "rt(1, 2, 3, 4, 5, 6, 7, 8)");
}

TEST_F(TreeShapesTest, ChildOfReadsEverySlotOfANodeAndNothingElse) {
  Ref<trees> t = ReadTree("rt[9](1, 2, 3, 4, 5, 6, 7, 8)");
  // Each child holds its own position as its value, and the decoration holds 9, so reading a wrong
  // slot shows up as a wrong number.
  for (int32_t k = 0; k <= 8; ++k) EXPECT_EQ(TreeIntOf(ChildOf(t.get(), k).get()), k == 0 ? 9 : k) << k;
  EXPECT_EQ(TreeIntOf(DecorationOf(t.get()).get()), 9);
  // Slots run from 0 to 8; these two calls ask for the positions just outside both ends.
  EXPECT_FALSE(ChildOf(t.get(), 9));
  EXPECT_FALSE(ChildOf(t.get(), -1));
  Ref<trees> short_node = ReadTree("nt(5)");
  EXPECT_FALSE(ChildOf(short_node.get(), 2)) << "beyond the arity";
  EXPECT_FALSE(ChildOf(fnmakeinttree(5).get(), 0));
  EXPECT_FALSE(ChildOf(nullptr, 1));
}

// The positions name the children of rule definitions, attribute chains and calls.
TEST_F(TreeShapesTest, ChildPositionsReachThePartsOfRulesAndCalls) {
  Ref<trees> rule = ReadTree("nt[\"r\"](no[1](at[\"a\"](-, -, ty[1]), at[\"b\"](-, tk[-1], ty[3])), al(-, -))");
  Ref<trees> head = ChildOf(rule.get(), kRuleHead);
  EXPECT_EQ(TreeIntOf(DecorationOf(head.get()).get()), kRuleKindTransformer);
  EXPECT_EQ(TreeText(ChildOf(rule.get(), kRuleBody).get()), "al(-, -)");
  Ref<trees> inherited = ChildOf(head.get(), kHeadInherited);
  Ref<trees> synthesized = ChildOf(head.get(), kHeadSynthesized);
  EXPECT_EQ(TreeText(ChildOf(inherited.get(), TypeChildOf(code::kAt)).get()), "ty[1]");
  EXPECT_EQ(TreeText(ChildOf(synthesized.get(), kAttrToken).get()), "tk[-1]");
  // The second "at" was written with '-' as its first child, so nothing is found there.
  EXPECT_FALSE(ChildOf(synthesized.get(), kAttrPrevious));

  Ref<trees> call = ReadTree("nt[\"x\"](ar(-, cn[1](ty[1]), ty[1]), ar(-, vr[\"y\"](ty[3]), ty[3]), "
                             "vr[\"t\"](ty[3]), sl[2])");
  EXPECT_EQ(TreeText(ChildOf(call.get(), kCallArguments).get()), "ar(-, cn[1](ty[1]), ty[1])");
  EXPECT_EQ(TreeText(ChildOf(call.get(), kCallReceivers).get()), "ar(-, vr[\"y\"](ty[3]), ty[3])");
  Ref<trees> operand = ChildOf(call.get(), kCallOperand);
  EXPECT_EQ(TreeText(ChildOf(operand.get(), TypeChildOf(code::kVr)).get()), "ty[3]");
  EXPECT_EQ(TreeText(ChildOf(call.get(), kCallLine).get()), "sl[2]");
}

TEST_F(TreeShapesTest, ANodeRebuiltInPlaceIsSeenByEveryHolder) {
  Ref<trees> current = ReadTree("nt");
  Ref<trees> first = BuildNode(code::kCa, nullptr, current.Share());
  Ref<trees> second = BuildNode(code::kAl, nullptr, nullptr, current.Share());
  // The node is held by current, first and second. Its content is replaced while the parents'
  // slots stay untouched, so both parents print the new decoration.
  replacetree(current.Share(), ReadTree("nt[\"r\"]"));
  EXPECT_EQ(TreeText(first.get()), "ca(nt[\"r\"])");
  EXPECT_EQ(TreeText(second.get()), "al(-, nt[\"r\"])");
}

}  // namespace
}  // namespace mox::testing
