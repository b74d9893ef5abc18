/*
 * Checks the per-thread text buffer and the functions that append to it. The buffer is an array of
 * words whose first byte is the length, so a text has at most 255 characters. A test empties the
 * buffer with Fresh, passes it through one or more builders and reads the result with Built.
 * Builders use up the reference they are given, so each call gets a new one from PstrBuf or Share.
 * The buffer keeps its text between calls, which is why every build has to start from an emptied
 * one.
 */
#include "runtime/text/pstr_buf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "string_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;
using testing::Text;

// This thread's buffer, emptied.
Ref<IntArray> Fresh() {
  // PstrClear uses up its reference, so a second one to the same buffer is fetched for the caller.
  PstrClear(PstrBuf());
  return PstrBuf();
}

std::string Built() { return Text(PstrToStr(PstrBuf())); }

// The AppHex rows show the width held between 1 and 8 digits: 0x1A at width 0 keeps only the last
// digit, A, and -1 at width 12 gives eight. AppCh4 takes the bytes from the highest down and
// leaves out zeros and unprintable ones.
TEST(PstrBuf, Builders) {
  struct Case {
    void (*build)(Ref<IntArray>);
    const char* want;
  } cases[] = {
      {[](Ref<IntArray> b) { AppNum(std::move(b), -42); }, "-42"},
      {[](Ref<IntArray> b) { AppNum(std::move(b), 0); }, "0"},
      {[](Ref<IntArray> b) { AppNum(std::move(b), INT_MIN); }, "-2147483648"},
      {[](Ref<IntArray> b) { AppNum(std::move(b), INT_MAX); }, "2147483647"},
      {[](Ref<IntArray> b) { AppHex(std::move(b), 0x1A, 4); }, "001A"},
      {[](Ref<IntArray> b) { AppHex(std::move(b), 0x1A, 0); }, "A"},
      {[](Ref<IntArray> b) { AppHex(std::move(b), -1, 12); }, "FFFFFFFF"},
      {[](Ref<IntArray> b) { AppCh4(std::move(b), 0x53797321); }, "Sys!"},
      {[](Ref<IntArray> b) { AppCh4(std::move(b), 0x41420000); }, "AB"},
      {[](Ref<IntArray> b) { AppCh4(std::move(b), 0x41097FE9); }, "A"},  // tab, 0x7F and 0xE9 left out
      {[](Ref<IntArray> b) { AppCh4(std::move(b), 0x00004142); }, "AB"},
      {[](Ref<IntArray> b) { AppChar(std::move(b), 'x'); }, "x"},
      {[](Ref<IntArray> b) { AppPstr(std::move(b), S("text")); }, "text"},
      {[](Ref<IntArray> b) { AppPstr(std::move(b), nullptr); }, ""},
  };
  for (const auto& c : cases) {
    c.build(Fresh());
    EXPECT_EQ(Built(), c.want);
  }
}

// A positive n pads or cuts to exactly n characters, while a negative one only pads: -4 turns ab
// into four characters, but -5 leaves abcdefg whole. Widths beyond 255 change nothing, nor does
// INT_MIN, which has no positive counterpart.
TEST(PstrBuf, TrimPstr) {
  struct Case {
    const char* text;
    int32_t n;
    const char* want;
  } cases[] = {
      {"ab", 5, "ab   "}, {"abcdefg", 5, "abcde"}, {"abcdefg", -5, "abcdefg"}, {"ab", -4, "ab  "},
      {"abc", 3, "abc"},  {"ab", 256, "ab"},       {"ab", INT_MIN, "ab"},      {"ab", 0, ""},
  };
  for (const auto& c : cases) {
    AppPstr(Fresh(), S(c.text));
    TrimPstr(PstrBuf(), c.n);
    EXPECT_EQ(Built(), c.want) << c.text << " " << c.n;
  }
}

TEST(PstrBuf, CapacityDropsWhatDoesNotFit) {
  std::string full(255, 'z');
  AppPstr(Fresh(), S(full));
  EXPECT_EQ(PstrLen(PstrBuf()), 255);
  AppChar(PstrBuf(), 'x');  // 255 characters: nothing more
  AppNum(PstrBuf(), 7);
  EXPECT_EQ(Built(), full);

  AppPstr(Fresh(), S(std::string(250, 'a')));
  AppPstr(PstrBuf(), S("123456"));  // would pass 255: not even a part of it
  EXPECT_EQ(PstrLen(PstrBuf()), 250);
  // 250 + 5 is exactly 255, so this one is taken whole.
  AppPstr(PstrBuf(), S("12345"));
  EXPECT_EQ(PstrLen(PstrBuf()), 255);

  // A two-word array holds the length byte and up to 7 characters.
  Ref<IntArray> small = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(2, kKindWords, 0)));
  AppPstr(small.Share(), S("abcdef"));
  // 6 + 2 characters and the length byte need 9 bytes, but the array has 8, so both letters are
  // dropped.
  AppPstr(small.Share(), S("gh"));
  EXPECT_EQ(PstrLen(small.Share()), 6);
  AppChar(small.Share(), 'g');
  // The g before it filled the last byte, so the h is dropped.
  AppChar(small.Share(), 'h');
  EXPECT_EQ(Text(PstrToStr(small.Share())), "abcdefg");
  TrimPstr(small.Share(), 2);  // 2 + 7 + 1 bytes do not fit: unchanged
  EXPECT_EQ(PstrLen(small.Share()), 7);
  small->Bytes()[0] = 200;  // a length byte beyond the array reads only the array
  EXPECT_EQ(Text(PstrToStr(small.Share())), "abcdefg");
  EXPECT_EQ(RefCount(small.get()), 1);  // every builder dropped only the share it got
  // Byte 0 is the length, so byte 3 is the third character, the c.
  small->Bytes()[3] = 0;  // a NUL ends the text early
  EXPECT_EQ(Text(PstrToStr(small.Share())), "ab");
}

TEST(PstrBuf, NullAndEmptyBuffers) {
  EXPECT_EQ(PstrLen(nullptr), 0);
  EXPECT_FALSE(PstrToStr(nullptr));
  AppChar(nullptr, 'x');
  PstrClear(nullptr);
  // An empty text comes back as a null reference, not as an empty string.
  EXPECT_FALSE(PstrToStr(Fresh()));
  // An array of no words lacks room even for the length byte.
  Ref<IntArray> none = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(0, kKindWords, 0)));
  AppChar(none.Share(), 'x');
  EXPECT_EQ(PstrLen(none.Share()), 0);
  EXPECT_FALSE(PstrToStr(none.Share()));
  Kept s("consumed");
  AppPstr(Fresh(), s.Give());
  // A count back at 1 shows that AppPstr released the reference it was given.
  EXPECT_EQ(s.Count(), 1);
}

TEST(PstrBuf, PermanentAndPerThread) {
  Ref<IntArray> buf = PstrBuf();
  EXPECT_TRUE(buf->IsPermanent());
  EXPECT_EQ(buf->Size(), kPstrBufWords);
  EXPECT_EQ(buf->Kind(), kKindWords);
  IntArray* mine = buf.get();
  IntArray* other = nullptr;
  std::thread([&] { other = PstrBuf().get(); }).join();
  // buf keeps this thread's array alive, so equal addresses could only mean one shared buffer. The
  // other pointer is compared but never followed.
  EXPECT_NE(mine, other);
}

TEST(PstrBuf, TwoThreadsBuildAtOnce) {
  // With one buffer shared by both threads, their appends would interleave.
  auto work = [](char tag, int* wrong) {
    for (int i = 0; i < 20000; ++i) {
      PstrClear(PstrBuf());
      AppChar(PstrBuf(), tag);
      AppNum(PstrBuf(), i);
      AppChar(PstrBuf(), ':');
      AppHex(PstrBuf(), i, 4);
      char hex[8];
      std::snprintf(hex, sizeof hex, "%04X", i & 0xFFFF);
      // For i = 26 the thread tagged a expects a26:001A. The largest i, 19999, is 0x4E1F and still
      // fits four digits.
      if (Text(PstrToStr(PstrBuf())) != tag + std::to_string(i) + ":" + hex) ++*wrong;
    }
  };
  // Each thread counts in its own integer, which is read only after the join.
  int wrong_a = 0, wrong_b = 0;
  std::thread a(work, 'a', &wrong_a), b(work, 'b', &wrong_b);
  a.join();
  b.join();
  EXPECT_EQ(wrong_a, 0);
  EXPECT_EQ(wrong_b, 0);
}

}  // namespace
}  // namespace mox
