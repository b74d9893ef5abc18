/*
 * Checks the small objects in which the grammar library passes values back, and the class objects
 * around them. A box on the stack is never counted itself but owns the tree put into it, so many
 * checks compare reference counts before and after a call. The converters return whether they
 * succeeded and leave their result in the box they are given. The library classes are checked for
 * their codes, sizes and base classes, for what their base operations do, and for how the memory
 * failure object defers an abort.
 */
#include "grammar_lib/trees/boxes.h"

#include <gtest/gtest.h>

#include "grammar_fixture.h"
#include "grammar_lib/compile/library_classes.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/trees/tree_boxes.h"
#include "host/system/threads.h"

namespace mox::testing {
namespace {

using Boxes = GrammarLibTest;

TEST_F(Boxes, StackBoxesArePermanentAndOnlyTheirTreeIsCounted) {
  __tree__ box{kStackRecord};
  EXPECT_EQ(box.Kind(), kTreeBoxCode);
  EXPECT_EQ(box.nwords, 3u);
  EXPECT_TRUE(box.IsPermanent());
  // The whole header word is compared, so neither the release nor the retain may touch the count
  // of a permanent box.
  uint32_t word1 = box.word1;
  ReleaseObj(&box, kNoLocation);
  RetainObj(&box);
  EXPECT_EQ(box.word1, word1);
  Ref<trees> t = Node(4);
  // PutBox takes over the reference made by Share, so t is counted twice: once for the test and
  // once for the box.
  PutBox(&box, t.Share());
  EXPECT_EQ(RefCount(t.get()), 2);
  PutBox(&box, nullptr);  // drops what it held
  EXPECT_EQ(RefCount(t.get()), 1);
  PutBox(&box, t.Share());  // dropped by the box's destructor at the end
}

TEST_F(Boxes, ClassCodesAndBlocks) {
  struct Case {
    BaseObject* obj;
    int32_t code;
    uint32_t words;
    const ClassBlock* block;
  };
  // The typed pointers are kept beside the table, which knows the objects only as BaseObject,
  // because the deleters at the end are given the exact class.
  auto* trees_obj = NewClassObj<trees>();
  auto* bool_box = NewClassObj<__bool__>();
  auto* int_box = NewClassObj<__int__>();
  auto* tree_box = NewClassObj<__tree__>();
  auto* here = NewClassObj<_AbortFromHere_>();
  auto* thar = NewClassObj<_AbortFromThar_>();
  auto* gem = NewClassObj<__Moxgem__>();
  auto* tok = NewClassObj<__Getoken__>();
  auto* restart = NewClassObj<_Restarting_>();
  auto* alt = NewClassObj<_AltImpExp_>();
  const Case cases[] = {
      {trees_obj, 58, 14, &kTreesClassBlock}, {bool_box, 61, 3, &kBoolBoxBlock},
      {int_box, 62, 3, &kIntBoxBlock},        {tree_box, 63, 3, &kTreeBoxBlock},
      {here, 57, 2, &kAbortFromHereBlock},    {thar, 66, 2, &kAbortFromTharBlock},
      {gem, 59, 2, &kMoxgemBlock},            {tok, 60, 2, &kGetokenBlock},
      {restart, 64, 3, &kRestartingBlock},    {alt, 65, 2, &kAltImpExpBlock},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.obj->Kind(), c.code);
    EXPECT_EQ(c.obj->nwords, c.words) << c.code;
    EXPECT_EQ(c.obj->CountByte(), 1u) << c.code;
    EXPECT_EQ(c.obj->class_block, c.block) << c.code;
    EXPECT_TRUE(IsA(c.obj, &kRootClassBlock));
  }
  // IsA follows the base links, so it holds from the derived class to its base and not the other
  // way round.
  EXPECT_TRUE(IsA(thar, &kAbortFromHereBlock));
  EXPECT_FALSE(IsA(here, &kAbortFromTharBlock));
  EXPECT_EQ(kAbortFromTharBlock.base, &kAbortFromHereBlock);
  EXPECT_EQ(kRestartingBlock.base, &kRootClassBlock);  // Throwable keeps the root block
  // Released to 0, class objects stay (the deleters below free them).
  ReleaseObj(gem, kNoLocation);
  EXPECT_EQ(gem->Kind(), 59);
  TypedDeleter<trees>(trees_obj);
  TypedDeleter<__bool__>(bool_box);
  TypedDeleter<__int__>(int_box);
  TypedDeleter<__tree__>(tree_box);
  TypedDeleter<_AbortFromHere_>(here);
  TypedDeleter<_AbortFromThar_>(thar);
  TypedDeleter<__Moxgem__>(gem);
  TypedDeleter<__Getoken__>(tok);
  TypedDeleter<_Restarting_>(restart);
  TypedDeleter<_AltImpExp_>(alt);
}

TEST_F(Boxes, BaseOperationsOfTheLibraryClasses) {
  __Moxgem__ gem;
  EXPECT_EQ(gem.MOXmain(), 0);
  __Getoken__ tok;
  EXPECT_EQ(tok.InitScan(), 0);
  tok.ReInit();
  tok.GoGetIt();
  _AbortFromHere_ here;
  here.Deliver();
  EXPECT_EQ(DeferAbort, 0);
  _AltImpExp_ alt;
  EXPECT_EQ(alt.Capabilities(), 0);
  Ref<trees> root = Node(1);
  __tree__ box{kStackRecord};
  // Every Share hands the callee a reference of its own. An operation that does nothing else must
  // still drop it, or the count checked below would be above 1.
  EXPECT_EQ(alt.TextExport(30, root.Share()), 0);
  EXPECT_EQ(alt.BinExport(1, 30, 2, root.Share()), 0);
  EXPECT_EQ(alt.TextImport(30, &box), 0);
  EXPECT_EQ(alt.BinImport(30, 2, &box), 0);
  EXPECT_EQ(alt.Spare7(root.Share()), 0);
  EXPECT_EQ(alt.Spare8(root.Share()), 0);
  EXPECT_EQ(alt.Spare9(root.Share()), 0);
  EXPECT_EQ(RefCount(root.get()), 1);  // what they were given was dropped
  EXPECT_EQ(box.value, nullptr);
  _Restarting_ restart;
  // Leak gives up the reference without dropping it, so the field becomes its only owner.
  restart.reason = MakeStr("127", 0, 0).Leak();  // its destructor drops the reason
}

TEST_F(Boxes, TheMemoryFailureObjectLeavesTheAbortPending) {
  _AbortFromThar_ thar;
  _AbortFromHere_* as_base = &thar;
  // Called through the base pointer to show that Deliver is virtual: the base version leaves
  // DeferAbort at 0, this one sets it.
  as_base->Deliver();
  EXPECT_EQ(DeferAbort, 1);
  EXPECT_STREQ(PendingAbortMessage()->Chars(), "** Memory Failed ** ):");
  // Needed so that the 1 checked at the end can only come from TreesQuit.
  ResetAbortState();
  MemFailObject = &thar;
  EXPECT_THROW(TreesQuit(), host::ThreadEnd);
  // The global must not keep pointing at thar, which is a local and ends with this test.
  MemFailObject = nullptr;
  EXPECT_EQ(DeferAbort, 1);
}

TEST_F(Boxes, TreeConverters) {
  __tree__ tb{kStackRecord};
  __int__ ib{kStackRecord};
  __bool__ bb{kStackRecord};
  EXPECT_TRUE(fninttree(12, &tb));
  // Comparing addresses works because equal integer leaves are one shared node. The string and set
  // leaves below are compared in the same way.
  EXPECT_EQ(tb.value, Int(12).get());
  // False and the empty set are both stored as a null tree, so a null in the box is a value here
  // and not a failure.
  EXPECT_TRUE(fnbooltree(false, &tb));
  EXPECT_EQ(tb.value, nullptr);
  EXPECT_TRUE(fnbooltree(true, nullptr));  // true even without a box
  EXPECT_TRUE(fnbooltree(true, &tb));
  EXPECT_EQ(tb.value, Int(1).get());
  EXPECT_TRUE(fnstrtree(33, &tb));
  EXPECT_EQ(tb.value, fnmakestrtree(33).get());
  EXPECT_TRUE(fnsettree(0, &tb));
  EXPECT_EQ(tb.value, nullptr);
  EXPECT_TRUE(fnsettree(3, &tb));
  EXPECT_EQ(tb.value, fnmakesettree(3).get());
  Ref<trees> t = Node(2);
  EXPECT_TRUE(fntreetree(t.Share(), &tb));
  EXPECT_EQ(tb.value, t.get());
  // A positive integer counts as true and a negative one as false: 3 gives 1 and -3 gives 0. A
  // null tree is refused.
  EXPECT_TRUE(fntreebool(Int(3), &bb));
  EXPECT_EQ(bb.value, 1);
  EXPECT_TRUE(fntreebool(Int(-3), &bb));
  EXPECT_EQ(bb.value, 0);
  EXPECT_FALSE(fntreebool(nullptr, &bb));
  // The integer may also sit one level down, as the child of a node.
  EXPECT_TRUE(fntreeint(NodeWith(1, Int(44)), &ib));
  EXPECT_EQ(ib.value, 44);
  EXPECT_TRUE(fntreestr(fnmakestrtree(36), &ib));
  EXPECT_EQ(ib.value, 36);
  EXPECT_TRUE(fnintbox(-8, &ib));
  EXPECT_EQ(ib.value, -8);
  EXPECT_TRUE(fnboolbox(true, &bb));
  EXPECT_EQ(bb.value, 1);
  // Without a box these converters fail instead of writing through null, unlike fnbooltree above.
  for (bool ok : {fninttree(1, nullptr), fnstrtree(30, nullptr), fnsettree(1, nullptr),
                  fntreetree(Node(1), nullptr), fntreebool(Int(1), nullptr), fntreeint(Int(1), nullptr),
                  fnintbox(1, nullptr), fnboolbox(true, nullptr)}) {
    EXPECT_FALSE(ok);
  }
}

TEST_F(Boxes, TreeSetAcceptsOnlySetIdsInUse) {
  __int__ box{kStackRecord};
  __int__ set{kStackRecord};
  // Creates a set so that there is one id known to be in use; the id after it is not yet taken.
  ASSERT_TRUE(fnaddset(5, 0, &set));
  EXPECT_TRUE(fntreeset(nullptr, &box));
  EXPECT_EQ(box.value, 0);
  EXPECT_TRUE(fntreeset(fnmakesettree(set.value), &box));
  EXPECT_EQ(box.value, set.value);
  // A plain integer is accepted like a set leaf if it is a valid id. A string leaf with the same
  // number is not.
  EXPECT_TRUE(fntreeset(Int(set.value), &box));
  EXPECT_FALSE(fntreeset(fnmakesettree(set.value + 1), &box));  // no such cell yet
  EXPECT_FALSE(fntreeset(fnmakestrtree(set.value), &box));
  EXPECT_FALSE(fntreeset(Node(1), &box));
}

TEST_F(Boxes, TreeTableTakesOnlyEntries) {
  __tree__ box{kStackRecord};
  EXPECT_TRUE(fntreetable(nullptr, &box));
  EXPECT_EQ(box.value, nullptr);
  Ref<trees> entry = nuTable(30, 0, nullptr, nullptr);
  EXPECT_TRUE(fntreetable(entry.Share(), &box));
  EXPECT_EQ(box.value, entry.get());
  EXPECT_FALSE(fntreetable(Node(1), &box));
  // A refused tree also empties the box, so the entry put there before is dropped and not left as
  // a stale result.
  EXPECT_EQ(box.value, nullptr);
}

}  // namespace
}  // namespace mox::testing
