/*
 * Checks strings and arrays built at compile time, both as raw header words and through the
 * ordinary object calls. Their headers mark them as permanent, so retaining and releasing must
 * leave the count word as it was. IsStaticStr must tell such a string from an allocated one with
 * the same text.
 */
#include "runtime/objects/static_data.h"
#include "runtime/text/strings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mox {
namespace {

constinit StaticString kHello("Hello");    // 5 characters: 3 data words
constinit StaticString kFour("abcd");      // the NUL needs a word of its own
constinit StaticArray kPrimes(2, 3, 5, 7);

TEST(StaticData, StaticStringHeaderWords) {
  const uint32_t* raw = reinterpret_cast<const uint32_t*>(&kHello);
  EXPECT_EQ(raw[0], 0xffffffffu);
  EXPECT_EQ(raw[1], 0x0000F000u);
  EXPECT_EQ(raw[2], 3u);  // 5 div 4 + 2
  EXPECT_EQ(raw[3], 5u);
  EXPECT_EQ(std::memcmp(&raw[4], "Hello\0\0\0", 8), 0);
  // Three header words come before the three data words, which are the length and two words of
  // characters.
  EXPECT_EQ(sizeof(kHello), 4u * (3 + 3));

  Str* s = kHello.str();
  EXPECT_EQ(s->Length(), 5);
  EXPECT_STREQ(s->Chars(), "Hello");
  EXPECT_EQ(s->Kind(), kKindString);
  EXPECT_EQ(RefCount(s), -4096);  // flag byte 0xF0, count 0

  // Word 3 is the length and word 4 holds abcd, so the NUL falls in word 5.
  const uint32_t* four = reinterpret_cast<const uint32_t*>(&kFour);
  EXPECT_EQ(four[2], 3u);
  EXPECT_EQ(four[5], 0u);
}

TEST(StaticData, StaticObjectsArePermanent) {
  Str* s = kHello.str();
  uint32_t before = s->word1;
  RetainObj(s);
  ReleaseObj(s, kNoLocation);
  // One release more than the retains, which would use up a counted reference.
  ReleaseObj(s, kNoLocation);
  EXPECT_EQ(StrRefChange(s, -1, kNoLocation), nullptr);
  EXPECT_EQ(s->word1, before);
  { Ref<Str> r = kHello.ref(); }
  EXPECT_EQ(s->word1, before);
}

TEST(StaticData, StaticArrayHeaderWords) {
  const uint32_t* raw = reinterpret_cast<const uint32_t*>(&kPrimes);
  EXPECT_EQ(raw[0], 0xbbbbbbbbu);
  EXPECT_EQ(raw[1], 0xffffffffu);
  EXPECT_EQ(raw[2], 4u);
  EXPECT_EQ(kPrimes.array()->Data()[3], 7);
  EXPECT_EQ(kPrimes.array()->Kind(), -1);
  ReleaseObj(kPrimes.array(), kNoLocation);
  EXPECT_EQ(raw[1], 0xffffffffu);
}

TEST(StaticData, IsStaticStr) {
  EXPECT_EQ(IsStaticStr(kHello.ref()), 1);
  EXPECT_EQ(IsStaticStr(nullptr), 0);
  Ref<Str> made = MakeStr("Hello", 0, 0);
  Str* raw = made.get();
  // The extra reference keeps the string alive once IsStaticStr has consumed made, so its count
  // can be read.
  RetainObj(raw);
  EXPECT_EQ(IsStaticStr(std::move(made)), 0);  // consumed its argument
  EXPECT_EQ(RefCount(raw), 1);
  ReleaseObj(raw, kNoLocation);
}

}  // namespace
}  // namespace mox
