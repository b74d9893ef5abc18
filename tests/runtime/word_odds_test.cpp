/*
 * Checks helpers that reach into strings and arrays by raw address, byte offset or word position,
 * and the reference counting steps around them. Several calls take over a reference although they
 * are given a plain pointer, so the tests retain beforehand and compare RefCount afterwards.
 * Offsets and positions outside an array give 0 or copy nothing, and a count that is too long is
 * cut.
 */
#include "runtime/text/word_odds.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/text/pstr_buf.h"
#include "runtime/text/ref_odds.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;
using testing::Text;

// An array of n words holding 1..n.
Ref<IntArray> Numbered(int32_t n) {
  Ref<IntArray> a = NewIntAry(0, n);
  for (int32_t i = 0; i < n; ++i) a->Data()[i] = i + 1;
  return a;
}

TEST(WordOdds, PLengthReadsTheCountBeforeTheText) {
  Ref<Str> s = S("hello");
  EXPECT_EQ(PLength(s->Chars()), 5);  // even address: the length word
  PstrClear(PstrBuf());
  AppPstr(PstrBuf(), S("abc"));
  // Byte 0 of the buffer holds the length, so the text starts at the odd address after it.
  const char* short_text = reinterpret_cast<const char*>(PstrBuf()->Bytes() + 1);
  EXPECT_EQ(PLength(short_text), 3);  // odd address: the length byte
  EXPECT_EQ(PLength(nullptr), 0);
}

TEST(WordOdds, WordsToStrTakesOrBorrowsTheArray) {
  Ref<IntArray> a = NewIntAry(0, 4);
  std::memcpy(a->Bytes(), "abcdefgh", 8);
  RetainObj(a.get());  // the count the first call takes over
  // An offset of 0 or more hands over the caller's reference; a complemented one, as in the call
  // below, leaves it with the caller. ~4 still means offset 4, and length 0 takes the text up to
  // the zero bytes behind it.
  EXPECT_EQ(Text(WordsToStr(2, 3, a.get())), "cde");
  EXPECT_EQ(RefCount(a.get()), 1);
  EXPECT_EQ(Text(WordsToStr(~4, 0, a.get())), "efgh");  // borrowed
  EXPECT_EQ(RefCount(a.get()), 1);
}

TEST(WordOdds, WordsToBytesReadsANegativeOffsetAsItsComplement) {
  Ref<IntArray> a = NewIntAry(0, 3);
  std::memcpy(a->Bytes(), "XXXXXXXXXXXX", 12);
  RetainObj(a.get());  // the count each call takes over
  WordsToBytes(S("ab"), 1, 0, Ref<IntArray>::Adopt(a.get()));
  // The text is written with its NUL, so "ab" at offset 1 changes bytes 1 to 3. The length 12 is
  // given to compare past that NUL.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(a->Bytes()), 12), std::string("Xab\0XXXXXXXX", 12));
  RetainObj(a.get());
  // Unlike in WordsToStr, the complement does not mean a borrowed array: the reference is used up
  // here too.
  WordsToBytes(S("cd"), ~6, 0, Ref<IntArray>::Adopt(a.get()));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(a->Bytes()), 12), std::string("Xab\0XXcd\0XXX", 12));
  EXPECT_EQ(RefCount(a.get()), 1);
}

TEST(WordOdds, BytesAndAddresses) {
  EXPECT_EQ(ByteSwap(0x11223344), 0x44332211);
  EXPECT_EQ(static_cast<uint32_t>(ByteSwap(0x000000FF)), 0xFF000000u);
  Ref<IntArray> a = NewIntAry(0, 2);
  // The byte at offset 4 is the low byte of word 1. It comes back as 200, not as a negative
  // number.
  a->Data()[1] = 0x000000C8;
  struct Case {
    int32_t offset, want;
  } cases[] = {{4, 0xC8}, {0, 0}, {7, 0}, {8, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(AryByteAt(a.Share(), c.offset), c.want) << c.offset;
  EXPECT_EQ(RefCount(a.get()), 1);
  EXPECT_EQ(AryByteAt(nullptr, 0), 0);
  Ref<Str> s = S("xyz");
  EXPECT_EQ(DataPtr(s.get()), s->Chars());
  EXPECT_EQ(DataPtr(nullptr), nullptr);
}

TEST(WordOdds, MoveWordsIsClippedToBothArrays) {
  struct Case {
    int32_t src_pos, dst_pos, count;
    std::vector<int32_t> want;  // the destination afterwards
  } cases[] = {
      {1, 1, 3, {1, 2, 3, 0}},
      {4, 2, 9, {0, 4, 5, 6}},   // clipped to the destination
      {5, 1, 9, {5, 6, 0, 0}},   // clipped to the source
      {7, 1, 1, {0, 0, 0, 0}},   // past the source
      {1, 5, 1, {0, 0, 0, 0}},   // past the destination
      {0, 1, 2, {0, 0, 0, 0}},   // positions start at 1
      {1, 1, -2, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Ref<IntArray> src = Numbered(6);
    Ref<IntArray> dst = NewIntAry(0, 4);
    MoveWords(src.Share(), c.src_pos, dst.Share(), c.dst_pos, c.count);
    EXPECT_EQ(std::vector<int32_t>(dst->Data(), dst->Data() + 4), c.want) << c.src_pos << " " << c.dst_pos;
    EXPECT_EQ(RefCount(src.get()), 1);
    EXPECT_EQ(RefCount(dst.get()), 1);
  }
  Ref<IntArray> a = Numbered(6);
  MoveWords(a.Share(), 1, a.Share(), 3, 4);  // forward over itself: the first words repeat
  // Words are copied one by one from the front: position 3 gets 1 and position 4 gets 2, then
  // position 5 reads the 1 just written and position 6 the 2.
  EXPECT_EQ(std::vector<int32_t>(a->Data(), a->Data() + 6), (std::vector<int32_t>{1, 2, 1, 2, 1, 2}));
}

TEST(RefOdds, AssignmentSteps) {
  Ref<IntArray> a = NewIntAry(0, 1);
  Ref<IntArray> b = NewIntAry(0, 1);
  ObjectHeader* slot = b.get();
  RetainObj(slot);  // the slot's own reference
  // Moves the counts but leaves the slot as it is; the caller stores the new pointer itself.
  RetainRelease(a.get(), &slot);
  slot = a.get();
  EXPECT_EQ(RefCount(a.get()), 2);
  EXPECT_EQ(RefCount(b.get()), 1);
  ReleaseObj(slot, kNoLocation);
  RetainRelease(nullptr, nullptr);

  Kept s1("one");
  Kept s2("two");
  Str* str_slot = s2.Give().Leak();
  StrRefAssign(s1.get(), &str_slot);
  EXPECT_EQ(s1.Count(), 2);
  EXPECT_EQ(s2.Count(), 1);
  Ref<Str> taken = StrRefTake(s1.get());
  EXPECT_EQ(s1.Count(), 3);
  // Gives back the reference that StrRefAssign added for the slot.
  StrRefChange(s1.get(), -1, kNoLocation);
  EXPECT_FALSE(StrRefTake(reinterpret_cast<Str*>(a.get())));  // not a string
}

TEST(RefOdds, ReleaseTwiceNeverReleasesAFreedObject) {
  Ref<IntArray> a = NewIntAry(0, 1);
  RetainObj(a.get());
  RetainObj(a.get());
  ReleaseTwice(a.get());
  EXPECT_EQ(RefCount(a.get()), 1);
  // Leak passes on the last reference without releasing it, so nothing here may use the object
  // afterwards.
  ReleaseTwice(a.Leak());  // only one reference was left: one release, which frees it
  ReleaseTwice(nullptr);
}

TEST(RefOdds, CountsAndPassThrough) {
  Ref<IntArray> a = NewIntAry(0, 3);
  RetainObj(a.get());
  // The count of 2 includes the reference handed in, which is gone when the call returns.
  EXPECT_EQ(RefCountOf(Ref<ObjectHeader>::Adopt(a.get())), 2);  // read before its release
  EXPECT_EQ(RefCount(a.get()), 1);
  EXPECT_EQ(RefCountOf(nullptr), 0);
  EXPECT_EQ(a->Size(), 3);
  EXPECT_FALSE(NewIntAry(0, -1));
  EXPECT_EQ(PassInt(5), 5);
  EXPECT_EQ(PassObj(a.get()), a.get());
  Ref<ObjectHeader> passed = PassRef(Ref<ObjectHeader>::Retain(a.get()));
  EXPECT_EQ(passed.get(), a.get());
  EXPECT_EQ(NullHook(a.get()) + ZeroFn() + ZeroFn2(), 0);
  EXPECT_EQ(StrLenOrZero(S("four").get()), 4);
  EXPECT_EQ(StrLenOrZero(nullptr), 0);
}

}  // namespace
}  // namespace mox
