/*
 * Pins down the memory layout and lifetime of runtime objects through their raw header words. The
 * tests make objects with NewObj, or lay InitObjHeader over a stack block, then drive retain and
 * release and read the count, flag and kind back from word1. The later tests check the word and
 * byte helpers on the same blocks, including where they must stop. The observer pointers are
 * globals, so a test that sets them clears them again before its own vector goes away.
 */
#include "runtime/objects/object.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "runtime/text/strings.h"

namespace mox {
namespace {

TEST(Object, NullAndSmallValuesPassThroughUntouched) {
  for (int32_t v : {0, 1, 5, 31}) {
    EXPECT_EQ(RetainObj(SmallRef(v)), SmallRef(v));
    EXPECT_EQ(ReleaseObj(SmallRef(v), kNoLocation), nullptr);
    EXPECT_EQ(RefCount(SmallRef(v)), 0);
  }
}

TEST(Object, NewObjHeader) {
  ObjectHeader* a = NewObj(3, kKindWords, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->origin, kMarkNone);
  // The kind sits in the upper 16 bits, the flag byte in bits 8 to 15 and the count in the low
  // byte, so this is kind 1 with one reference.
  EXPECT_EQ(a->word1, (1u << 16) | 1);
  EXPECT_EQ(a->nwords, 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<IntArray*>(a)->Data()[i], 0);
  // A count of zero words still gives a valid object, while a negative one gives null. An origin
  // of 0 is stored as kMarkNone, and this non-zero one is stored as given.
  ObjectHeader* b = NewObj(0, 7, 0x10025);
  EXPECT_EQ(b->origin, 0x10025u);
  EXPECT_EQ(b->Kind(), 7);
  EXPECT_EQ(NewObj(-1, kKindWords, 0), nullptr);
  ReleaseObj(a, kNoLocation);
  std::free(b);  // kind 7 is a class code: a release would keep it
}

TEST(Object, The255thRetainMakesANewObjectPermanentForGood) {
  ObjectHeader* a = NewObj(2, kKindWords, 0);
  // The count starts at 1, so 254 retains bring it to 255, the highest value that is still
  // counted. One more carries out of the low byte: 0x100FF becomes 0x10100, which is flag 1, count
  // 0 and the kind unchanged.
  for (int i = 0; i < 254; ++i) RetainObj(a);
  EXPECT_EQ(a->CountByte(), 255u);
  EXPECT_FALSE(a->IsPermanent());
  RetainObj(a);
  EXPECT_EQ(a->CountByte(), 0u);
  EXPECT_EQ(a->FlagByte(), 1u);
  EXPECT_EQ(a->Kind(), kKindWords);
  // More releases than the count byte could ever hold, to show that a permanent object neither
  // counts down nor gets freed. That is why the test frees the memory itself.
  for (int i = 0; i < 300; ++i) ReleaseObj(a, kNoLocation);
  RetainObj(a);
  EXPECT_EQ(a->word1, (1u << 16) | 0x100);
  EXPECT_EQ(RefCount(a), 256);
  std::free(a);
}

TEST(Object, CountedReleasesFreeAtZero) {
  std::vector<const ObjectHeader*> seen;
  debug_observer = nullptr;
  ObjectHeader* a = NewObj(1, kKindWords, 0);
  RetainObj(a);
  EXPECT_EQ(RefCount(a), 2);
  EXPECT_EQ(ReleaseObj(a, kNoLocation), a);
  EXPECT_EQ(RefCount(a), 1);
  ReleaseObj(a, kNoLocation);  // freed: the sanitizer build checks no use follows
}

// The debug observer is a plain function pointer with no context argument, so the running test
// passes its vector through this global.
std::vector<const ObjectHeader*>* observed = nullptr;
void Observe(const ObjectHeader* obj) {
  if (observed != nullptr) observed->push_back(obj);
}

TEST(Object, ArrayOfStringsReleasesElementsLastToFirstSkippingZeroSlots) {
  auto* array = static_cast<RefArray*>(NewObj(4, kKindStrArray, 0));
  ASSERT_NE(array, nullptr);
  // Leak gives up the Ref's hold, so the one reference moves into the array slot and the array's
  // release is what drops it.
  Str* s0 = MakeStr("zero", 0, 0).Leak();
  Str* s2 = MakeStr("two", 0, 0).Leak();
  Str* s3 = MakeStr("three", 0, 0).Leak();
  RetainObj(s2);  // s2 outlives the array
  array->Slots()[0] = s0;
  array->Slots()[2] = s2;
  array->Slots()[3] = s3;
  std::vector<const ObjectHeader*> order;
  observed = &order;
  debug_observer = &Observe;
  // The observer sees the array first and then slots 3, 2 and 0. Slot 1 still holds the zero from
  // NewObj and adds no entry. s2 is reported although it survives, because its extra retain takes
  // it from 2 to 1.
  ReleaseObj(array, kNoLocation);
  debug_observer = nullptr;
  observed = nullptr;
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], array);
  EXPECT_EQ(order[1], s3);
  EXPECT_EQ(order[2], s2);
  EXPECT_EQ(order[3], s0);
  EXPECT_EQ(RefCount(s2), 1);
  ReleaseObj(s2, kNoLocation);
}

TEST(Object, ArrayOfObjectsReleasesItsElements) {
  auto* inner = static_cast<RefArray*>(NewObj(1, kKindObjArray, 0));
  inner->Slots()[0] = NewObj(2, kKindWords, 0);
  auto* outer = static_cast<RefArray*>(NewObj(2, kKindObjArray, 0));
  outer->Slots()[1] = inner;
  ObjectHeader* kept = NewObj(1, kKindWords, 0);
  RetainObj(kept);
  outer->Slots()[0] = kept;
  // The release goes down through inner to the words object in its slot. Only kept can be checked
  // afterwards, since its second reference holds it at 1.
  ReleaseObj(outer, kNoLocation);
  EXPECT_EQ(RefCount(kept), 1);
  ReleaseObj(kept, kNoLocation);
}

TEST(Object, InitObjHeaderNegativeCountGivesAPermanentZeroedObject) {
  // Three header words and eight data words, filled with a pattern so that each word the call
  // leaves alone can be told from one it zeroes.
  alignas(8) uint32_t block[3 + 8];
  for (auto& w : block) w = 0xAAAAAAAA;
  auto* obj = reinterpret_cast<WordsObject*>(block);
  // The sign only asks for permanence: the size stored and returned is 8, and the flag byte
  // becomes 0xFF with a count of 0.
  EXPECT_EQ(InitObjHeader(obj, -8, 1), 8);
  EXPECT_EQ(obj->word1, (1u << 16) | 0xFF00);
  EXPECT_EQ(obj->FlagByte(), 0xFFu);
  EXPECT_EQ(obj->CountByte(), 0u);
  EXPECT_EQ(obj->nwords, 8u);
  EXPECT_EQ(obj->origin, 0xAAAAAAAAu);  // word 0 untouched
  for (int i = 0; i < 8; ++i) EXPECT_EQ(obj->Data()[i], 0);
  uint32_t before = obj->word1;
  RetainObj(obj);
  ReleaseObj(obj, kNoLocation);
  // One release more than the retains; a counted object would have changed its word1 here.
  ReleaseObj(obj, kNoLocation);
  EXPECT_EQ(obj->word1, before);
}

TEST(Object, InitObjHeaderNegativeKindZeroesNothing) {
  alignas(8) uint32_t block[3 + 4];
  for (auto& w : block) w = 0x55555555;
  auto* obj = reinterpret_cast<WordsObject*>(block);
  // The sign of the kind only turns zeroing off: the header still gets kind 1 with a count of 1.
  EXPECT_EQ(InitObjHeader(obj, 4, -1), 4);
  EXPECT_EQ(obj->word1, (1u << 16) | 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(obj->Data()[i], 0x55555555);
}

TEST(Object, InitObjHeaderKeepsLeadingWordsAndTheCountOfHigherKinds) {
  alignas(8) uint32_t block[3 + 4];
  for (auto& w : block) w = 7;
  auto* obj = reinterpret_cast<WordsObject*>(block);
  obj->word1 = (9u << 16) | 0x0001;
  EXPECT_EQ(InitObjHeader(obj, 4, 2 << 16 | 1), 4);  // keep 2 words, kind 1
  EXPECT_EQ(obj->Data()[0], 7);
  EXPECT_EQ(obj->Data()[1], 7);
  EXPECT_EQ(obj->Data()[2], 0);
  EXPECT_EQ(obj->Data()[3], 0);
  // The old word has kind 1 and count 3. The new kind 3 replaces the upper half and the count of 3
  // stays.
  obj->word1 = (1u << 16) | 0x0003;
  InitObjHeader(obj, 4, -3);  // kind 3 and up keep the count
  EXPECT_EQ(obj->word1, (3u << 16) | 3);
  // A null object or a count of zero is refused with a result of 0.
  EXPECT_EQ(InitObjHeader(nullptr, 4, 1), 0);
  EXPECT_EQ(InitObjHeader(obj, 0, 1), 0);
}

TEST(Object, ReleaseAtCountZeroDoesNothing) {
  // A stack block: a free would crash, a decrement would borrow from the kind.
  alignas(8) uint32_t block[6] = {};
  auto* obj = reinterpret_cast<RefArray*>(block);
  InitObjHeader(obj, 1, 3);  // kind 3, count kept at 0, its one slot zeroed
  ASSERT_EQ(obj->word1, 3u << 16);
  EXPECT_EQ(ReleaseObj(obj, kNoLocation), obj);
  EXPECT_EQ(obj->word1, 3u << 16);
}

TEST(Object, ZeroAndFillWords) {
  auto* a = static_cast<IntArray*>(NewObj(6, kKindWords, 0));
  FillWords(0x01020304, a, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(a->Data()[i], 0x01020304);
  // With a plain count, the start and length are in data words, so this clears data words 2, 3 and
  // 4.
  ZeroWords(a, 2, 3);
  EXPECT_EQ(a->Data()[1], 0x01020304);
  EXPECT_EQ(a->Data()[2], 0);
  EXPECT_EQ(a->Data()[4], 0);
  EXPECT_EQ(a->Data()[5], 0x01020304);
  // Raw form: 2 raw words from raw word 4 (data words 1 and 2).
  FillWords(9, a, 6);
  // The top bit selects raw words, and zeroing starts one word after the given index: from 3 means
  // raw word 4, which is data word 1 after the three header words.
  ZeroWords(a, 3, static_cast<int32_t>(0x80000002u));
  EXPECT_EQ(a->Data()[0], 9);
  EXPECT_EQ(a->Data()[1], 0);
  EXPECT_EQ(a->Data()[2], 0);
  EXPECT_EQ(a->Data()[3], 9);
  ZeroWords(a, 0, 0);  // zero raw words: nothing
  EXPECT_EQ(a->Data()[0], 9);
  ReleaseObj(a, kNoLocation);

  // Raw fill covers the header words too.
  uint32_t block[6] = {0, 0, 2, 0, 0, 0};  // a header of 2 data words
  // The bits in the top byte select the raw form and add nothing to the count, so four words are
  // written from raw word 0: the whole header and the first data word.
  FillWords(-1, reinterpret_cast<WordsObject*>(block), static_cast<int32_t>(0xFF000004u));
  EXPECT_EQ(block[0], 0xFFFFFFFFu);
  EXPECT_EQ(block[3], 0xFFFFFFFFu);
  EXPECT_EQ(block[4], 0u);
}

// Neither form writes past the block's own words, whatever the count: the
// raw forms stay in the block, the data forms in its data words.
TEST(Object, ZeroAndFillStayInTheirBlock) {
  struct Case {
    const char* what;
    bool fill;
    int32_t from;
    int32_t n;
    // A last below first, as in the final case, means that nothing may be written.
    int32_t first;  // raw words first .. last are written
    int32_t last;
  } cases[] = {
      {"fill all and more", true, 0, static_cast<int32_t>(0x80000000u | 50), 0, 4},
      {"fill exactly", true, 0, static_cast<int32_t>(0x80000005u), 0, 4},
      {"zero past the end", false, 2, static_cast<int32_t>(0x80000000u | 40), 3, 4},
      {"zero inside", false, 0, static_cast<int32_t>(0x80000002u), 1, 2},
      {"fill data past the end", true, 0, 8, 3, 4},
      {"zero data past the end", false, 1, 8, 4, 4},
      {"zero data from before the start", false, -2, 3, 3, 3},
      {"zero data inside", false, 1, 1, 4, 4},
      {"zero data beyond the end", false, 5, 2, 1, 0},
  };
  for (const Case& c : cases) {
    // The stated size of 2 makes the block raw words 0 to 4, and words 5 to 7 stand guard behind
    // it. For example, zeroing three data words from -2 covers -2, -1 and 0, and only data word 0,
    // raw word 3, is in range.
    uint32_t block[8] = {7, 7, 2, 7, 7, 7, 7, 7};  // a header of 2 data words, then other memory
    uint32_t mark = c.fill ? 0xABABABABu : 0u;
    if (c.fill) {
      FillWords(static_cast<int32_t>(mark), reinterpret_cast<WordsObject*>(block), c.n);
    } else {
      ZeroWords(reinterpret_cast<WordsObject*>(block), c.from, c.n);
    }
    for (int32_t i = 0; i < 8; ++i) {
      bool written = i >= c.first && i <= c.last;
      // Word 2 holds the size, so it starts as 2 and not as the filler 7.
      uint32_t before = i == 2 ? 2u : 7u;
      EXPECT_EQ(block[i], written ? mark : before) << c.what << " word " << i;
    }
  }
}

TEST(Object, CopyBytesReplicatesOnForwardOverlap) {
  char buf[9] = "abcdefgh";
  // The source comes first. Copying forward byte by byte rereads bytes it has just written, so
  // "ab" repeats; a memmove would give "ababcdef".
  CopyBytes(buf, buf + 2, 6);
  EXPECT_STREQ(buf, "abababab");
  char other[4] = "xyz";
  CopyBytes(other, buf, 0);
  CopyBytes(other, buf, -3);
  EXPECT_EQ(buf[0], 'a');
  CopyBytes(other, buf, 3);
  EXPECT_EQ(std::string(buf, 3), "xyz");
}

}  // namespace
}  // namespace mox
