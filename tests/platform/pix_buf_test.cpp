#include "runtime/platform/pix_buf.h"

#include <gtest/gtest.h>

namespace mox {
namespace {

struct Buffer {
  Buffer() : array(static_cast<IntArray*>(NewObj(40, kKindWords, 0))) {}
  ~Buffer() { ReleaseObj(array, 0); }
  IntArray* array;
};

TEST(PixBuf, SwappingHandsBackThePreviousSelection) {
  Buffer a, b;
  SwapPixBuf(a.array, 0, 16 << 16 | 8, nullptr);
  EXPECT_EQ(CurPixBuf(), a.array);
  EXPECT_EQ(CurRows(), 16);
  EXPECT_EQ(CurRowBytes(), 8);
  EXPECT_EQ(CurPixBytes(), 160);  // all its data bytes
  int32_t before = 0;
  EXPECT_EQ(SwapPixBuf(b.array, 100, 4 << 16 | 0xFFFC, &before), a.array);
  EXPECT_EQ(before, 16 << 16 | 8);
  EXPECT_EQ(CurRowBytes(), -4);  // the low half is signed
  EXPECT_EQ(CurPixBytes(), 100);
  EXPECT_EQ(b.array->Size(), 40);  // the object's own size stays
  EXPECT_EQ(SwapPixBuf(a.array, 999, before, nullptr), b.array);
  EXPECT_EQ(CurPixBytes(), 160);  // never more than the buffer holds
  SetCurPixBuf(nullptr, 5);
  EXPECT_EQ(CurPixBuf(), nullptr);
  EXPECT_EQ(CurPixBytes(), 0);
  SwapPixBuf(nullptr, 0, 0, nullptr);
}

}  // namespace
}  // namespace mox
