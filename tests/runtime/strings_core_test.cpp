/*
 * Checks how strings are laid out, created, counted and freed, and how live objects are listed in
 * the tracking table. An empty string is represented by null, so creation has to be tested for
 * both results. Several tests work on raw pointers taken out of a Ref with Leak, and must then
 * balance the count or free the memory themselves.
 */
#include "runtime/text/strings.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "runtime/objects/object_tracking.h"

namespace mox {
namespace {

TEST(StringsCore, MakeStrLayout) {
  Ref<Str> s = MakeStr("abcdefg", 0, 0);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->origin, kMarkString);
  EXPECT_EQ(s->word1, 1u);
  // One word for the length and two for the seven characters and their NUL.
  EXPECT_EQ(s->nwords, 3u);  // (7 + 8) div 4
  EXPECT_EQ(s->Length(), 7);
  EXPECT_STREQ(s->Chars(), "abcdefg");
  Ref<Str> part = MakeStr("abcdefg", 3, 0x10042);
  EXPECT_STREQ(part->Chars(), "abc");
  EXPECT_EQ(part->origin, 0x10042u);
}

TEST(StringsCore, EmptyIsNull) {
  EXPECT_FALSE(MakeStr("", 0, 0));
  EXPECT_FALSE(MakeStr(nullptr, 0, 0));
  EXPECT_FALSE(MakeStr("abc", -1, 0));
  // A null source with a positive length is not empty: it gives that many NULs.
  Ref<Str> nuls = MakeStr(nullptr, 3, 0);
  ASSERT_TRUE(nuls);
  EXPECT_EQ(nuls->Length(), 3);
  EXPECT_EQ(nuls->Chars()[0], 0);
  EXPECT_EQ(AllocStr(0, 0), nullptr);
}

TEST(StringsCore, SixteenBitGuess) {
  // Each character is a 16-bit unit with the low byte first, and the alignment lets the bytes be
  // read as such units.
  alignas(2) const char wide[] = {'H', 0, 'i', 0, '!', 0, 0, 0};
  Ref<Str> w = MakeStr(wide, 0, kMarkWideText);
  ASSERT_TRUE(w);
  EXPECT_STREQ(w->Chars(), "Hi!");
  EXPECT_EQ(w->origin, kMarkWideText);
  // The same mark on plain 8-bit text must leave it intact, and the origin then shows which
  // reading was chosen.
  Ref<Str> narrow = MakeStr("Hi!", 0, kMarkWideText);
  EXPECT_STREQ(narrow->Chars(), "Hi!");
  EXPECT_EQ(narrow->origin, kMarkString);
}

TEST(StringsCore, RefChangeCountsFreesAndBecomesPermanent) {
  Str* s = MakeStr("count", 0, 0).Leak();
  EXPECT_EQ(StrRefChange(s, 2, kNoLocation), s);
  EXPECT_EQ(RefCount(s), 3);
  EXPECT_EQ(StrRefChange(s, -2, kNoLocation), s);
  EXPECT_EQ(StrRefChange(s, -1, kNoLocation), nullptr);  // freed

  Str* p = MakeStr("forever", 0, 0).Leak();
  // Adding 255 makes the string permanent. Later changes return null and do not free it, so the
  // test has to call std::free.
  EXPECT_EQ(StrRefChange(p, 255, kNoLocation), p);
  EXPECT_TRUE(p->IsPermanent());
  EXPECT_EQ(StrRefChange(p, -1, kNoLocation), nullptr);  // permanent: untouched
  EXPECT_TRUE(p->IsPermanent());
  std::free(p);

  auto* words = NewObj(1, kKindWords, 0);
  // An object that is not a string is refused with null and its count stays unchanged.
  EXPECT_EQ(StrRefChange(reinterpret_cast<Str*>(words), 1, kNoLocation), nullptr);
  EXPECT_EQ(RefCount(words), 1);
  ReleaseObj(words, kNoLocation);
  EXPECT_EQ(StrRefChange(nullptr, 1, kNoLocation), nullptr);
}

TEST(StringsCore, LastReleasesFromManyThreads) {
  // Each thread frees its own strings; the lock keeps the shared table sound.
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 2000; ++i) {
        Ref<Str> s = MakeStr("text in a thread", 0, 0);
        // again is destroyed first and only lowers the count to 1, so the release by s is the one
        // that frees.
        Ref<Str> again = s.Share();
      }
    });
  }
  for (auto& t : threads) t.join();
}

TEST(StringsCore, TrackedObjectTable) {
  int32_t saved = TrackingControlWord();
  SetTrackingControlWord(0);  // collecting
  Ref<Str> s = MakeStr("tracked", 0, 0);
  ObjectHeader* big = NewObj(70000, kKindWords, 0);
  // The low nine bits of the control word give the number of table entries in use.
  int32_t used = TrackingControlWord() & 0x1FF;
  ASSERT_GE(used, 2);
  bool found_s = false, found_big = false;
  for (int32_t i = 0; i < used; ++i) {
    found_s |= TrackedObject(i) == s.get();
    found_big |= TrackedObject(i) == big;
  }
  EXPECT_TRUE(found_s);
  EXPECT_TRUE(found_big);
  Str* raw = s.get();
  s.Reset();
  ReleaseObj(big, kNoLocation);
  // used was read before the releases, so the scan covers the slots where both objects were found.
  // The old pointers are only compared, since the objects are gone.
  for (int32_t i = 0; i < used; ++i) {
    EXPECT_NE(TrackedObject(i), raw);
    EXPECT_NE(TrackedObject(i), big);
  }
  SetTrackingControlWord(saved);
}

}  // namespace
}  // namespace mox
