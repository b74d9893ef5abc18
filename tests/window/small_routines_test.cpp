/*
 * Tests small helpers that are mostly independent: rounding to a power of two, word arrays, the
 * permanent hot rectangle record, reference-dropping stubs, an inverting fill, and the naming and
 * finding of widgets. Many checks rest on reference counts: a test takes an extra reference, hands
 * the object over, and reads the count to see whether one was dropped. The widget tests build
 * small trees and need a name hook installed for the window part of a path.
 */
#include "window/state/small_routines.h"

#include <gtest/gtest.h>

#include "runtime/format/format_hooks.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/once_init.h"
#include "runtime/text/ref_odds.h"
#include "runtime/platform/icon_buffers.h"
#include "runtime/platform/pix_buf.h"
#include "window/drawing/pixel_fill.h"
#include "window/widgets/widget_find.h"
#include "tests/platform/window_test_support.h"

namespace mox {
namespace {

using testing::S;
using testing::Text;

TEST(SmallRoutines, Pow2Ceil) {
  struct Case {
    // Zero and negative numbers give 0. 0x40000000 is the largest power of two an int32_t can
    // hold, so no larger input has an answer.
    int32_t n, ceil;
  } cases[] = {{1, 1}, {2, 2}, {3, 4}, {5, 8}, {64, 64}, {65, 128}, {0x40000000, 0x40000000}, {0, 0}, {-4, 0}};
  for (const Case& c : cases) EXPECT_EQ(Pow2Ceil(c.n), c.ceil) << c.n;
}

TEST(SmallRoutines, ByteArraysAndTheirLengths) {
  // Lengths count 4-byte words, so bytes are rounded up: 5 bytes take 2 words, 8 fill 2 exactly, 9
  // take 3.
  EXPECT_EQ(AryLenOf(NewByteAry(5).get()), 2);
  EXPECT_EQ(AryLenOf(NewByteAry2(8).get()), 2);
  EXPECT_EQ(AryLenOf(NewByteAry3(9).get()), 3);
  Ref<IntArray> empty = NewByteAry4(0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(AryLenOf(empty.get()), 0);
  EXPECT_EQ(AryLenOf(nullptr), 0);
}

TEST(SmallRoutines, FitIntAryKeepsAnArrayThatIsNotTooBig) {
  // The ratio of size to n does not decide alone: 1000 words are replaced for 400 but kept for
  // 600, while 900 are kept even for 100.
  struct Case {
    int32_t size, n;
    bool same;
  } cases[] = {{1000, 400, false}, {500, 400, true}, {300, 400, false}, {900, 100, true}, {1000, 600, true},
               {10, 0, false}};
  for (const Case& c : cases) {
    Ref<IntArray> a = NewIntAry(0, c.size);
    a->Data()[0] = 77;
    IntArray* raw = a.get();
    // Keeps the old array alive after the move. Without it `raw` could dangle, and a new array
    // might even get the same address and pass for the old one.
    RetainObj(raw);
    Ref<IntArray> fitted = FitIntAry(std::move(a), c.n);
    EXPECT_EQ(fitted.get() == raw, c.same) << c.size << " " << c.n;
    if (!c.same) {
      ASSERT_TRUE(fitted) << c.size << " " << c.n;
      EXPECT_EQ(fitted->Size(), c.n);
      if (c.n > 0) {
        EXPECT_EQ(fitted->Data()[0], 77);  // the old words come along
      }
      EXPECT_EQ(RefCount(raw), 1);                    // the old one was dropped
    }
    ReleaseObj(raw, 0);
  }
  Ref<IntArray> from_null = FitIntAry(nullptr, 3);
  ASSERT_TRUE(from_null);
  EXPECT_EQ(from_null->Size(), 3);
}

TEST(SmallRoutines, TheHotRectangleRecordIsPermanentFromStartUp) {
  OnceInit();  // what the first class object's constructor does
  EXPECT_NE(StartUpWord() & (1 << 4), 0);
  IntArray* area = SysArea8();
  EXPECT_TRUE(area->IsPermanent());
  EXPECT_EQ(area->Kind(), kKindWords);
  EXPECT_EQ(area->Size(), 8);
  // One retain against two releases would take a counted object's own reference too; the size read
  // afterwards shows the record untouched.
  RetainObj(area);
  ReleaseObj(area, 0);
  ReleaseObj(area, 0);  // permanent: no count to drop
  EXPECT_EQ(area->Size(), 8);
}

TEST(SmallRoutines, Stubs) {
  Ref<IntArray> a = NewIntAry(0, 1);
  Ref<IntArray> b = NewIntAry(0, 1);
  // The extra references bring both counts to 2, so DropTwo can take one from each while `a` and
  // `b` still own their arrays.
  RetainObj(a.get());
  RetainObj(b.get());
  EXPECT_EQ(DropTwo(1, 2, a.get(), 3, b.get()), 0);
  EXPECT_EQ(RefCount(a.get()), 1);
  EXPECT_EQ(RefCount(b.get()), 1);
  RetainObj(a.get());
  ReleaseRef(a.get());
  RetainObj(a.get());
  EXPECT_EQ(DropRef(a.get()), a.get());
  EXPECT_EQ(RefCount(a.get()), 1);
  EXPECT_EQ(NullStub(), nullptr);
  EXPECT_FALSE(PstrBuf(1));
  EXPECT_TRUE(PstrBuf(0));
}

TEST(SmallRoutines, ContrastFillInvertsEachComponent) {
  // 4 rows of 4 pixels after the buffer's header bytes.
  Ref<IntArray> buffer = NewIntAry(0, (kPixelOffset + 16) / 4);
  uint8_t* pixels = buffer->Bytes() + kPixelOffset;
  const uint8_t before[] = {0, 215, 43, 216, 1, 2, 3, 4};
  for (int i = 0; i < 8; ++i) pixels[i] = before[i];
  // ContrastFill takes no buffer argument; it works on the one made current here.
  SwapPixBuf(buffer.get(), 0, 4 << 16 | 4, nullptr);
  ContrastFill(0, 0, 1, 4);  // the first row only
  // The buffer is freed when the test ends, so it must not stay current.
  SwapPixBuf(nullptr, 0, 0, nullptr);
  EXPECT_EQ(pixels[0], 215);  // black becomes white
  EXPECT_EQ(pixels[1], 0);    // white becomes black
  // 43 = 1*36 + 1*6 + 1. Each component goes to 5, not to 5 - 1 = 4, giving 5*36 + 5*6 + 5 = 215;
  // a plain 215 - 43 would be 172.
  EXPECT_EQ(pixels[2], 215);  // 43 = r 1, g 1, b 1
  EXPECT_EQ(pixels[3], 0);    // outside the cube
  EXPECT_EQ(pixels[4], 1);    // the second row stays
}

// Widgets and windows, named by the window manager as kind.number.
WidgetName NameByKind(const ObjectHeader* w) {
  const auto* widget = static_cast<const Widgit*>(static_cast<const BaseObject*>(w));
  return {widget->kind, 7};
}

// The hooks are global: TearDown installs an empty set so that later tests do not go on using
// NameByKind.
class WidgetLookup : public testing::WindowTest {
 protected:
  void SetUp() override {
    testing::WindowTest::SetUp();
    FormatHooks hooks;
    hooks.widget_name = &NameByKind;
    InstallFormatHooks(hooks);
  }
  void TearDown() override {
    InstallFormatHooks({});
    testing::WindowTest::TearDown();
  }
};

TEST_F(WidgetLookup, WgtPathNamesKindIdAndWindow) {
  WindInfo* w = Window(FourCC("Wind"), 31);
  Widgit* ok = Widget(w, nullptr, FourCC("Butn"));
  ok->id = FourCC("OK  ");
  EXPECT_EQ(Text(WgtPath(S("<"), ok, S(">"))), "<Butn/OK  /Wind.7>");
  Widgit* loose = Widget(nullptr, nullptr, FourCC("Labl"));
  loose->id = FourCC("0003");
  EXPECT_EQ(Text(WgtPath(S("<"), loose, S(">"))), "<Labl/0003>");
  EXPECT_EQ(Text(WgtPath(S("<"), nullptr, S(">"))), "<?");
}

TEST_F(WidgetLookup, FindThisWgtWalksInPreorderByIdOrText) {
  WindInfo* w = Window(FourCC("Wind"), 32);
  Widgit* first = Widget(w, nullptr, FourCC("Fram"));   // 0001
  Widgit* inner = Widget(w, first, FourCC("Butn"));     // 0002, under the frame
  Widgit* second = Widget(w, nullptr, FourCC("Butn"));  // 0003, newest first at the top
  inner->id = FourCC("xyOK");
  second->id = FourCC("abOK");
  first->text = S("Group").Leak();  // released with the widget
  // Preorder from the window: second, first, inner.
  EXPECT_EQ(FindThisWgt(0x4F4B, nullptr, w), second);  // 'OK' below 0x10000: the last two characters
  EXPECT_EQ(FindThisWgt(FourCC("xyOK"), nullptr, w), inner);
  // The text matches regardless of case: "GROUP" finds "Group".
  EXPECT_EQ(FindThisWgt(0, S("GROUP"), w), first);
  EXPECT_EQ(FindThisWgt(FourCC("0001"), nullptr, w), first);
  EXPECT_EQ(FindThisWgt(0, nullptr, w), nullptr);
  EXPECT_EQ(FindThisWgt(FourCC("none"), S("none"), w), nullptr);
  EXPECT_EQ(FindThisWgt(FourCC("xyOK"), nullptr, nullptr), nullptr);
  // From a widget: its children first.
  EXPECT_EQ(FindThisWgt(0x4F4B, nullptr, first), inner);
}

}  // namespace
}  // namespace mox
