// The image, the global tree, the running total and packed attributes.
#include <string>

#include "grammar_fixture.h"
#include "grammar_lib/trees/packed_attrs.h"
#include "grammar_lib/trees/tree_access.h"

namespace mox::testing {
namespace {

using Image = GrammarLibTest;

// Valid indexes run from 0 to the size less one, so 15 is the last cell of an image of 16. A
// refused get or put returns false and logs nothing while an image exists.
TEST_F(Image, IndexesOutsideTheImageAreRefused) {
  ASSERT_TRUE(fnnewimage(16));
  EXPECT_EQ(ImageSize(), 16);
  __int__ box{kStackRecord};
  // 99 is a mark that no cell of a new image holds: the refused get must leave it in the box, and
  // the get at 15 must overwrite it with 0.
  box.value = 99;
  EXPECT_FALSE(fngetat(16, &box));
  EXPECT_EQ(box.value, 99);
  EXPECT_TRUE(fngetat(15, &box));
  EXPECT_EQ(box.value, 0);
  EXPECT_FALSE(fngetat(-1, &box));
  EXPECT_FALSE(fngetat(0, nullptr));
  EXPECT_TRUE(fnputat(kLayoutScannerTables, 9));
  EXPECT_FALSE(fnputat(16, 1));
  EXPECT_FALSE(fnputat(-1, 1));
  EXPECT_TRUE(fngetat(kLayoutScannerTables, &box));
  EXPECT_EQ(box.value, 9);
  EXPECT_EQ(Log(), "");

  ASSERT_TRUE(fnnewimage(4));  // a new image starts zeroed
  EXPECT_TRUE(fngetat(3, &box));
  EXPECT_EQ(box.value, 0);
  // The same index was accepted in the image of 16, so the smaller image brings its own bound and
  // the old cells are out of reach.
  EXPECT_FALSE(fngetat(kLayoutScannerTables, &box));
}

// A size of 0 is a valid request that leaves no image. A put then differs from a put outside an
// image: it also logs its index and turns tracing on.
TEST_F(Image, WithoutAnImageAPutIsTraced) {
  Debugging = 1;
  EXPECT_TRUE(fnnewimage(16));
  EXPECT_TRUE(fnnewimage(0));
  EXPECT_EQ(ImageSize(), 0);
  EXPECT_EQ(Log(), "*newimage= 16\n*newimage= 0\n");
  // Tracing is off and the log empty here, so the level 2 and the single line checked below can
  // only come from the put.
  Debugging = 0;
  ClearDebugChannel();
  EXPECT_FALSE(fnputat(3, 1));
  EXPECT_EQ(Debugging, 2) << "the error is traced at the default level";
  EXPECT_EQ(Log(), "*putat@3\n");
  __int__ box{kStackRecord};
  EXPECT_FALSE(fngetat(0, &box));
}

TEST_F(Image, GlobalTreeAndRunningTotal) {
  Ref<trees> t = Node(9, Int(5));
  __tree__ box{kStackRecord};
  EXPECT_TRUE(fnseeglobaltree(&box));
  EXPECT_EQ(box.value, nullptr);
  Debugging = 1;
  EXPECT_TRUE(fnnewglobaltree(t.Share()));
  EXPECT_TRUE(fnseeglobaltree(&box));
  EXPECT_EQ(box.value, t.get());
  // The three references are the test's own t, the global store and the box, so looking at the
  // global tree counts one for the box.
  EXPECT_EQ(RefCount(t.get()), 3);
  EXPECT_FALSE(fnseeglobaltree(nullptr));
  std::string dump = Golden("\n#1<tr \n. #2<5>>\n-globaltree \n", {t.get(), t->slots[1]});
  // One store and two looks give three dumps: the look with a null box returns false but is still
  // traced. The look before tracing was turned on left nothing.
  EXPECT_EQ(Log(), "*newglobaltree: " + dump + "*seeglobaltree: " + dump + "*seeglobaltree: " + dump);
  // The box and the global store each give back one reference, which takes the count from 3 to the
  // 1 held by t.
  PutBox(&box, nullptr);
  ResetGlobalValues();
  EXPECT_EQ(RefCount(t.get()), 1);

  __int__ sum{kStackRecord};
  EXPECT_TRUE(fnrunsum(5, &sum));
  EXPECT_EQ(sum.value, 5);
  EXPECT_TRUE(fnrunsum(-2, &sum));
  EXPECT_EQ(sum.value, 3);
  // 3 + 2147483647 is 2147483650, which less 2^32 is -2147483646, or INT32_MIN + 2.
  EXPECT_TRUE(fnrunsum(INT32_MAX, &sum));
  EXPECT_EQ(sum.value, INT32_MIN + 2) << "the total wraps in 32 bits";
  // A missing box is no failure here, unlike for fngetat and fnseeglobaltree.
  EXPECT_TRUE(fnrunsum(1, nullptr));
  ResetGlobalValues();
  // The reset that dropped the global tree also sets the total to 0; otherwise the sum would go on
  // from the wrapped value.
  EXPECT_TRUE(fnrunsum(1, &sum));
  EXPECT_EQ(sum.value, 1);
}

class PackedAttrs : public GrammarLibTest {
 protected:
  // The boxes for one unpacking. From hands its reference to fnunpackatts; Clear empties the two
  // tree boxes, the only ones that hold references, so that the fixture's count check at the end
  // finds no node still held.
  struct Unpacked {
    __tree__ table{kStackRecord};
    __int__ defined{kStackRecord};
    __int__ updated{kStackRecord};
    __int__ codes{kStackRecord};
    __tree__ list{kStackRecord};
    __int__ count{kStackRecord};

    bool From(Ref<trees> p) {
      return fnunpackatts(std::move(p), &table, &defined, &updated, &codes, &list, &count);
    }
    void Clear() {
      PutBox(&table, nullptr);
      PutBox(&list, nullptr);
    }
  };
};

TEST_F(PackedAttrs, UnpackingGivesBackTheSixParts) {
  Ref<trees> table = nuTable(30, 1, nullptr, Int(5));
  Ref<trees> list = Node(9, Int(7));
  // The three sets differ, {4}, {4, 6} and {40}, so parts that changed places would show up in the
  // checks below.
  int32_t a = myaddset(4, 0);
  int32_t u = myaddset(6, myaddset(4, 0));
  int32_t c = myaddset(40, 0);
  __tree__ packed{kStackRecord};
  // Share passes new references, so table and list stay valid here for the pointer comparisons
  // that follow.
  ASSERT_TRUE(fnpackattributes(table.Share(), a, u, c, list.Share(), 12, &packed));
  trees* p = packed.value;
  EXPECT_EQ(KindByte(p), kKindPacked);
  EXPECT_EQ(NodeCode(p), 0);
  EXPECT_EQ(p->value, 12);
  // The layout of a packed node: the table in slot 1, the list in slot 5 and the count in the
  // node's value. Slots 0 and 6 to 8 stay empty.
  EXPECT_EQ(p->slots[1], table.get());
  EXPECT_EQ(p->slots[5], list.get());
  EXPECT_EQ(p->slots[0], nullptr);
  for (int32_t i = 6; i <= 8; ++i) EXPECT_EQ(p->slots[i], nullptr);

  Unpacked out;
  EXPECT_TRUE(out.From(Share(p)));
  EXPECT_EQ(out.table.value, table.get());
  EXPECT_EQ(out.defined.value, a);
  EXPECT_EQ(out.updated.value, u);
  EXPECT_EQ(out.codes.value, c);
  EXPECT_EQ(out.list.value, list.get());
  EXPECT_EQ(out.count.value, 12);

  // Equal parts make equal packed nodes.
  __tree__ again{kStackRecord};
  ASSERT_TRUE(fnpackattributes(table.Share(), a, u, c, list.Share(), 12, &again));
  EXPECT_TRUE(comparetree(Share(p), Share(again.value)));
  // Only the count differs, 13 against 12, so the comparison must look at the node's value too.
  // The box still holds the previous node, which must be released when the new one is stored, or
  // the fixture finds it counted at the end.
  ASSERT_TRUE(fnpackattributes(table.Share(), a, u, c, list.Share(), 13, &again));
  EXPECT_FALSE(comparetree(Share(p), Share(again.value)));
  PutBox(&again, nullptr);
  PutBox(&packed, nullptr);
  out.Clear();
}

TEST_F(PackedAttrs, EmptySetsAndNoTableArePackedAsNull) {
  __tree__ packed{kStackRecord};
  ASSERT_TRUE(fnpackattributes(nullptr, 0, 0, 0, nullptr, 0, &packed));
  for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(packed.value->slots[i], nullptr) << i;
  Unpacked out;
  // The 9 must be replaced by 0: an empty set is written to its box, not skipped.
  out.defined.value = 9;
  EXPECT_TRUE(out.From(Share(packed.value)));
  EXPECT_EQ(out.table.value, nullptr);
  EXPECT_EQ(out.defined.value, 0);
  EXPECT_EQ(out.updated.value, 0);
  EXPECT_EQ(out.codes.value, 0);
  EXPECT_EQ(out.count.value, 0);
  PutBox(&packed, nullptr);
  EXPECT_FALSE(fnpackattributes(nullptr, 0, 0, 0, nullptr, 0, nullptr));
}

TEST_F(PackedAttrs, OnlyPackedNodesAreUnpacked) {
  // The 7 is the fifth child and so sits in slot 5, where a packed node keeps its list. Only the
  // check of the kind keeps it from being read as one.
  Ref<trees> tree = Node(0, nullptr, nullptr, nullptr, nullptr, Int(7));  // kind 5, same shape
  Unpacked out;
  out.defined.value = 9;
  out.count.value = 9;
  EXPECT_FALSE(out.From(tree.Share()));
  EXPECT_FALSE(out.From(nullptr));
  EXPECT_EQ(out.defined.value, 9);
  EXPECT_EQ(out.count.value, 9);
  EXPECT_EQ(out.list.value, nullptr);

  __tree__ packed{kStackRecord};
  ASSERT_TRUE(fnpackattributes(nullptr, 0, 0, 0, nullptr, 3, &packed));
  __int__ a{kStackRecord};
  __tree__ list{kStackRecord};
  __int__ count{kStackRecord};
  EXPECT_FALSE(fnunpackatts(Share(packed.value), nullptr, &a, &a, &a, nullptr, &count)) << "no list box";
  EXPECT_FALSE(fnunpackatts(Share(packed.value), nullptr, &a, &a, &a, &list, nullptr)) << "no count box";
  // The first call was given this box and the node's count is 3, so the 0 shows that it gave up
  // before writing the count.
  EXPECT_EQ(count.value, 0);
  // Without a table box the table's conversion fails, the rest is read.
  EXPECT_FALSE(fnunpackatts(Share(packed.value), nullptr, &a, &a, &a, &list, &count));
  EXPECT_EQ(count.value, 3);

  // A table part that is no symbol-table entry reads as null and fails.
  PutSubTree(packed.value, 1, Int(5));
  Unpacked wrong;
  EXPECT_FALSE(wrong.From(Share(packed.value)));
  EXPECT_EQ(wrong.table.value, nullptr);
  // A false result does not mean untouched boxes: a bad table part fails the call, but the count
  // is still delivered.
  EXPECT_EQ(wrong.count.value, 3);
  PutBox(&packed, nullptr);
}

TEST_F(PackedAttrs, Traces) {
  Debugging = 3;
  __tree__ packed{kStackRecord};
  ASSERT_TRUE(fnpackattributes(nullptr, 0, 0, 0, nullptr, 4, &packed));
  trees* p = packed.value;
  // After the 4, which is the count, come the five parts, each empty and shown as <>.
  std::string shown = Golden("\n#1<@ 4/\n. <>/\n. <>/\n. <>/\n. <>/\n. <>>;", {p});
  EXPECT_NE(Log().find("*packa: " + shown + "\n"), std::string::npos) << Log();
  // Unpacking traces at level 2 below level 6: the table is now the last
  // one shown, so it is shown briefly.
  ClearDebugChannel();
  Unpacked out;
  EXPECT_TRUE(out.From(Share(p)));
  EXPECT_EQ(Log(), Golden("*unpka: #1<@ 4/<>/<>/<>/<>/<>>;\n", {p}));
  // The level lowered for the unpacking trace must be put back to the caller's 3.
  EXPECT_EQ(Debugging, 3);
  PutBox(&packed, nullptr);
}

}  // namespace
}  // namespace mox::testing
