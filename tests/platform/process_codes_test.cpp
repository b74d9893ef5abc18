/*
 * Checks how a process code is made printable and unique, and how a single byte is stored in a
 * word array. The code tests compare packed four-byte values, with idle processes occupying codes
 * where a clash is wanted. The array test follows the reference count as well as the bytes,
 * because PutAryByte uses up a count on each call.
 */
#include "runtime/platform/process_codes.h"

#include <gtest/gtest.h>

#include "runtime/objects/ch4_codes.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/ary_bytes.h"
#include "tests/runtime/process_test_support.h"

namespace mox {
namespace {

// The first byte lands in the highest position. Widening to unsigned first keeps a byte such as
// 0x80 from being shifted into the sign of an int.
int32_t Bytes(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(b) << 16 |
                              static_cast<uint32_t>(c) << 8 | d);
}

TEST(UniqueProcessCode, CleansTheBytes) {
  struct Case {
    int32_t code, result;
  } cases[] = {
      {Bytes('a', 'b', 0, 0), FourCC("ab00")},
      {Bytes('a', ' ', 'b', ' '), FourCC("a_b ")},  // the trailing blank stays
      {Bytes(0, 'a', 'b', 'c'), FourCC("@abc")},
      {0, FourCC("@000")},
      {Bytes('a', 0x7F, 'b', 0x80), FourCC("a_b0")},
      {Bytes(' ', 'x', 'y', 'z'), FourCC("@xyz")},
      {Bytes('a', ' ', 0, 0), FourCC("a000")},  // a blank before a non-blank byte
      {FourCC("Qz  "), FourCC("Qz  ")},
  };
  for (const Case& c : cases) EXPECT_EQ(UniqueProcessCode(c.code), c.result) << std::hex << c.code;
}

TEST(UniqueProcessCode, StepsPastCodesInUse) {
  testing::IdleProcess a("Uniq", FourCC("Uq01"));
  testing::IdleProcess b("Uniq", FourCC("Uq02"));
  // Both idle processes live until the test ends, so Uq01 steps over Uq02 as well and arrives at
  // Uq03.
  EXPECT_EQ(UniqueProcessCode(FourCC("Uq01")), FourCC("Uq03"));
  EXPECT_EQ(UniqueProcessCode(FourCC("Uq02")), FourCC("Uq03"));
  EXPECT_EQ(UniqueProcessCode(FourCC("Sys!")), IncCh4(FourCC("Sys!")));
}

TEST(PutAryByte, StoresInsideTheArrayAndDropsOneCount) {
  Ref<IntArray> a = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(2, kKindWords, 0)));
  RetainObj(a.get());  // the count the routine drops
  // Adopt takes over the extra count without adding one. Of the value 0x141 only the low byte,
  // 0x41, is stored.
  PutAryByte(Ref<IntArray>::Adopt(a.get()), 5, 0x141);
  EXPECT_EQ(a->Bytes()[5], 0x41);
  EXPECT_EQ(RefCount(a.get()), 1);
  // Two words hold bytes 0 to 7, so 8 is the first position past the end. Nothing is stored, yet
  // the count is still dropped.
  for (int32_t position : {-1, 8, 1000}) {
    RetainObj(a.get());
    PutAryByte(Ref<IntArray>::Adopt(a.get()), position, 0x7A);
  }
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(a->Bytes()[i], i == 5 ? 0x41 : 0) << i;
  EXPECT_EQ(RefCount(a.get()), 1);
  PutAryByte(nullptr, 0, 1);
}

}  // namespace
}  // namespace mox
