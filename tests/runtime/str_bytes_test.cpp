/*
 * Checks the routines that copy between strings and word arrays used as byte buffers, and the one
 * that searches such a buffer. Buffer keeps one reference and lends out another for each call, so
 * a count of 1 afterwards proves that the routine released its share. The tables concentrate on
 * offsets and lengths that are zero, negative or past the end, since these select different
 * behaviour.
 */
#include "runtime/text/str_bytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "runtime/objects/static_data.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;
using testing::Text;

// A word array the test keeps, holding the given bytes; Lend() hands a
// byte-buffer routine a share of it.
class Buffer {
 public:
  // The copy is unchecked, so n must not exceed words * 4.
  Buffer(int32_t words, const char* bytes, size_t n)
      : array_(Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(words, kKindWords, 0)))) {
    std::memcpy(array_->Bytes(), bytes, n);
  }
  Ref<IntArray> Lend() const { return array_.Share(); }
  int32_t Count() const { return RefCount(array_.get()); }
  uint8_t* Bytes() const { return array_->Bytes(); }

 private:
  Ref<IntArray> array_;
};

TEST(StrBytes, DropBufCountNeverFrees) {
  Buffer b(2, "", 0);
  Ref<IntArray> extra = b.Lend();
  DropBufCount(b.Lend());
  EXPECT_EQ(b.Count(), 2);  // the share handed in is gone, the array is not
  DropBufCount(std::move(extra));
  EXPECT_EQ(b.Count(), 1);

  IntArray* alone = static_cast<IntArray*>(NewObj(1, kKindWords, 0));
  DropBufCount(Ref<IntArray>::Adopt(alone));
  EXPECT_EQ(RefCount(alone), 0);  // its last count dropped, still allocated
  DropBufCount(Ref<IntArray>::Adopt(alone));  // at 0 a drop does nothing
  EXPECT_EQ(RefCount(alone), 0);
  // DropBufCount never frees, so the test must free the array by hand.
  std::free(alone);

  constinit static StaticArray kWords(1, 2);
  DropBufCount(Ref<IntArray>::Adopt(kWords.array()));
  EXPECT_EQ(kWords.array()->word1, 0xffffffffu);
}

// A len of 0 reads up to the NUL, and a positive len stops there too if it comes first. A negative
// len gives -len NULs instead of a copy, limited to the bytes left: from offset 12 of 16, -99
// gives 4. A negative offset counts as 0.
TEST(StrBytes, BytesToStr) {
  const char bytes[] = "hello\0world\0\0\0\0";  // 16 bytes
  struct Case {
    int32_t offset, len;
    std::string want;
  } cases[] = {
      {0, 0, "hello"},       {0, 3, "hel"},   {6, 0, "world"},  {6, 100, "world"}, {-5, 0, "hello"},
      {5, 0, ""},            {16, 0, ""},     {INT_MAX, 0, ""}, {12, -2, std::string(2, '\0')},
      {12, -99, std::string(4, '\0')},        {0, INT_MIN, std::string(16, '\0')},
  };
  Buffer b(4, bytes, 16);
  for (const auto& c : cases) {
    EXPECT_EQ(Text(BytesToStr(c.offset, c.len, b.Lend())), c.want) << c.offset << "," << c.len;
    EXPECT_EQ(b.Count(), 1);
  }
  EXPECT_FALSE(BytesToStr(0, 0, nullptr));
  EXPECT_EQ(Text(StrFromWords(b.Lend())), "hello");
  EXPECT_EQ(b.Count(), 1);
}

// With len 0 the text and its NUL are written as far as they fit. A positive len is the room to
// fill: "abc" in 6 bytes is followed by three zeros, while "abcdef" in 3 is cut without a NUL. A
// negative len clears up to the end of the array, and an offset outside it writes nothing.
TEST(StrBytes, StrToBytes) {
  struct Case {
    const char* s;
    int32_t offset, len;
    std::string want;  // the 12 bytes afterwards
  } cases[] = {
      {"abc", 0, 0, std::string("abc\0XXXXXXXX", 12)},
      {"abc", 2, 6, std::string("XXabc\0\0\0XXXX", 12)},  // the rest of the room cleared
      {"abcdef", 8, 0, std::string("XXXXXXXXabcd", 12)},  // exactly the room
      {"abcdef", 1, 3, std::string("XabcXXXXXXXX", 12)},
      {"", 0, 8, std::string("\0\0\0\0\0\0\0\0XXXX", 12)},
      {"", 3, 0, std::string("XXX\0XXXXXXXX", 12)},
      {"abc", -1, 0, std::string(12, 'X')},
      {"abc", 12, 0, std::string(12, 'X')},
      {"abc", 4, -1, std::string("XXXXabc\0\0\0\0\0", 12)},
  };
  for (const auto& c : cases) {
    Buffer b(3, "XXXXXXXXXXXX", 12);
    Kept s(c.s);
    StrToBytes(s.Give(), c.offset, c.len, b.Lend());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b.Bytes()), 12), c.want) << c.s << " at " << c.offset;
    EXPECT_EQ(b.Count(), 1);
    // An empty text is a null string, which has no count to check.
    if (*c.s != 0) {
      EXPECT_EQ(s.Count(), 1);
    }
  }
}

// From 0 upwards, from is where a search that ignores case begins, and a nonzero len limits the
// bytes covered: from 5, 9 bytes end before the second "two" at 14, and 12 include it. A negative
// from compares at offset -from instead: 0 means equal, and the mismatches listed are all
// negative, as with "twa" at 14, where 'A' - 'O' is -14.
TEST(StrBytes, FindInBytes) {
  const char bytes[] = "one Two three\0two";  // 18 bytes with the final NUL; array of 5 words
  struct Case {
    const char* s;
    int32_t from, len, want;
  } cases[] = {
      {"two", 0, 0, 4},   {"TWO", 5, 0, 14},  {"two", 5, 9, -1}, {"two", 5, 12, 14}, {"xyz", 0, 0, -1},
      {"e", 12, 0, 12},   {"two", 20, 0, -1}, {"two", -14, 0, 0}, {"twa", -14, 0, -('O' - 'A')},
      {"two", -4, 0, -' '}, {"two", -4, 2, -'o'}, {"three", -8, 0, 0}, {"thre", -8, 0, -'e'}, {"three!", -8, 0, -'!'}, {"one", INT_MIN, 0, -1},
      {"", 0, 0, -1},
  };
  Buffer b(5, bytes, sizeof bytes);
  for (const auto& c : cases) {
    EXPECT_EQ(FindInBytes(S(c.s), c.from, c.len, b.Lend()), c.want) << c.s << " from " << c.from;
    EXPECT_EQ(b.Count(), 1);
  }
  EXPECT_EQ(FindInBytes(S("one"), 0, 0, nullptr), -1);
  Kept s("two");
  FindInBytes(s.Give(), 0, 0, b.Lend());
  EXPECT_EQ(s.Count(), 1);
}

}  // namespace
}  // namespace mox
