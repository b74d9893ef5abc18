/*
 * Checks small helpers on words, packed points, strings and word arrays, mostly at their edges:
 * null arguments, values that wrap, negative counts and the most negative integer. Where a helper
 * takes over a reference or leaves one with the caller, the tests check the count or release the
 * object themselves.
 */
#include "runtime/text/word_helpers.h"

#include <gtest/gtest.h>

#include "runtime/objects/static_data.h"

namespace mox {
namespace {

constinit StaticString kText("text");

TEST(WordHelpers, NullLengthsAndTexts) {
  EXPECT_EQ(AryLength(nullptr), 0);
  EXPECT_EQ(StrLength(nullptr), 0);
  EXPECT_STREQ(StrChars(nullptr), "");
  EXPECT_EQ(StrLength(kText.str()), 4);
  EXPECT_STREQ(StrChars(kText.str()), "text");
  EXPECT_EQ(AryLength(kText.str()), 3);
  // A static string carries a negative count, unlike the counted objects made at run time.
  EXPECT_EQ(RefCount(kText.str()), -4096);
}

TEST(WordHelpers, PackedPoints) {
  struct Case {
    int32_t got, want;
  } cases[] = {
      {AddPt(PackPt(1, 0xFFFF), PackPt(0, 1)), PackPt(1, 0)},  // the low half wraps, no carry
      {NegPt(PackPt(2, -3)), PackPt(-2, 3)},
      {PtV(PackPt(-5, 7)), -5},
      {PtH(PackPt(-5, 7)), 7},
      {PtH(PackPt(3, -32768)), -32768},
      {AddPt(PackPt(-1, -1), PackPt(-1, -1)), PackPt(-2, -2)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // The point belongs to the helpers: RepackPt takes no argument and packs this same point again,
  // so a change made through p shows in its result. The x is the low half, the y the high half.
  host::Point* p = UnpackPt(PackPt(-4, 9));
  EXPECT_EQ(p->x, 9);
  EXPECT_EQ(p->y, -4);
  p->x = -2;
  EXPECT_EQ(RepackPt(), PackPt(-4, -2));
}

TEST(WordHelpers, SmallIntHelpers) {
  // The low 16 bits are 0xFFFF, which read as a signed short are -1.
  EXPECT_EQ(ShortOf(0x1FFFF), -1);
  EXPECT_EQ(LoByte(0x1234), 0x34);
  EXPECT_EQ(CharOf(-1), 255);
  EXPECT_EQ(BoolOf(-9), 1);
  EXPECT_EQ(EqualInts(3, 3), 1);
  EXPECT_EQ(MinInt(-2, 1), -2);
  EXPECT_EQ(MaxInt(-2, 1), 1);
  EXPECT_EQ(AbsInt(-7), 7);
  // The positive counterpart does not fit in 32 bits, so the value comes back unchanged.
  EXPECT_EQ(AbsInt(INT32_MIN), INT32_MIN);
  int32_t a = 1, b = 2;
  SwapInts(&a, &b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  int32_t w = 0;
  EXPECT_EQ(StoreInt(&w, 5), &w);
  EXPECT_EQ(w, 5);
  const uint8_t bytes[] = {0xFE};
  EXPECT_EQ(ByteAt(bytes), 0xFE);
}

TEST(WordHelpers, StringHelpers) {
  Ref<Str> c = CharStr(0x10005, 'q' + 0x100);  // the low byte
  EXPECT_EQ(c->Length(), 1);
  EXPECT_STREQ(c->Chars(), "q");
  EXPECT_EQ(c->origin, 0x10005u);
  Ref<Str> nul = CharStr(0, 0);
  ASSERT_TRUE(nul);  // a NUL byte still makes a one-byte string
  EXPECT_EQ(nul->Length(), 1);
  EXPECT_EQ(nul->Chars()[0], 0);

  Ref<Str> text = NewStrC(0x10006, "made");
  EXPECT_STREQ(text->Chars(), "made");
  EXPECT_EQ(text->origin, 0x10006u);
  EXPECT_FALSE(NewStrC(0, ""));

  Ref<Str> code = MakeStr("ab", 0, 0);
  Ref<Str> keep = code.Share();
  // The two missing characters are filled with spaces, 0x20. The call uses up the reference it is
  // given, which leaves keep with the last one.
  EXPECT_EQ(CodeOfStr(std::move(code)), 0x61622020);
  EXPECT_EQ(RefCount(keep.get()), 1);

  uint8_t same[256];
  for (int i = 0; i < 256; ++i) same[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(CompareMappedW("abc", "abd", same), 'c' - 'd');
}

TEST(WordHelpers, WordCopies) {
  auto* a = static_cast<IntArray*>(NewObj(4, kKindWords, 0));
  SetWords(6, a, 4);
  ClearWords(a, 2);
  EXPECT_EQ(a->Data()[1], 0);
  EXPECT_EQ(a->Data()[2], 6);
  CopyWords(a->Data() + 2, a->Data(), 2);
  EXPECT_EQ(a->Data()[0], 6);
  EXPECT_EQ(FirstDataWord(a), 6);
  // A negative count copies nothing, also one whose byte count would wrap
  // to a positive one in 32 bits.
  a->Data()[3] = 9;
  // Four times the count is -4294967292, whose low 32 bits are +4: one word, which would put the 9
  // into word 0.
  CopyWords(a->Data() + 3, a->Data(), -0x3FFFFFFF);
  EXPECT_EQ(a->Data()[0], 6);
  ReleaseObj(a, kNoLocation);
}

}  // namespace
}  // namespace mox
