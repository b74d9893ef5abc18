#include "window/windows/window_numbers.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/objects/int32.h"
#include "runtime/objects/ch4_codes.h"
#include "tests/platform/window_test_support.h"

namespace mox {
namespace {

TEST(WindowNumbers, TheBitOfAnId) {
  struct Case {
    const char id[5];
    int32_t bit;
  } cases[] = {
      {"0012", 12}, {"0031", 31}, {"0042", 10}, {"0001", 1}, {"0033", 1}, {"0000", 0}, {"0099", 19}, {"0089", 9},
  };
  for (const Case& c : cases) EXPECT_EQ(WinNumBit(FourCC(c.id)), static_cast<int32_t>(1u << c.bit)) << c.id;
}

// Each test starts with every bit free that no open window uses, from
// wherever the counter stands after the tests before it.
class WindowNumberAllocation : public testing::WindowTest {
 protected:
  void SetUp() override {
    testing::WindowTest::SetUp();
    for (int32_t bit = 0; bit < 32; ++bit) Free(Id(bit));
  }
  // Frees every bit a test claimed.
  void TearDown() override {
    for (int32_t id : claimed_) Free(id);
    testing::WindowTest::TearDown();
  }
  // "00nn", whose bit is nn (0..31).
  static int32_t Id(int32_t nn) {
    return static_cast<int32_t>(uint32_t{'0'} << 24 | uint32_t{'0'} << 16 | static_cast<uint32_t>('0' + nn / 10) << 8 |
                                static_cast<uint32_t>('0' + nn % 10));
  }
  static void Free(int32_t id) {
    WindInfo probe;
    probe.id = id;
    FreeWinNum(&probe);
  }
  // Claims no number until the next id the counter gives shares the bit of `id`;
  // returns that next id.
  static int32_t StepToAliasOf(int32_t id) {
    while (WinNumBit(IncCh4(LastWinNum())) != WinNumBit(id)) NextWinNum(0);
    return IncCh4(LastWinNum());
  }
  int32_t Claim() {
    int32_t id = NextWinNum(1);
    claimed_.push_back(id);
    return id;
  }

 private:
  std::vector<int32_t> claimed_;
};

TEST_F(WindowNumberAllocation, NumbersInUseAreSkippedAndComeBackWhenTheCounterDoes) {
  int32_t first = Claim();
  EXPECT_NE(WinNumMask() & static_cast<uint32_t>(WinNumBit(first)), 0u);
  // Ids alias ("0101" and "0133" share bit 1): the counter skips the id that
  // shares the claimed bit.
  int32_t alias = StepToAliasOf(first);
  EXPECT_NE(alias, first);
  EXPECT_EQ(Claim(), IncCh4(alias));
  // Without the claim flag the bit stays clear.
  uint32_t mask = WinNumMask();
  int32_t unclaimed = NextWinNum(0);
  EXPECT_EQ(WinNumMask(), mask);
  EXPECT_EQ(unclaimed, IncCh4(IncCh4(alias)));
}

TEST_F(WindowNumberAllocation, AnAliasedOpenWindowKeepsTheBitWhenTheOtherCloses) {
  WindInfo* a = Window(FourCC("Wind"), 11);
  WindInfo* b = Window(FourCC("Wind"), 12);
  a->id = Claim();
  b->id = StepToAliasOf(a->id);  // the same bit, given by hand
  uint32_t bit = static_cast<uint32_t>(WinNumBit(a->id));
  UnlinkWindowRec(b, 0);  // b closes
  FreeWinNum(b);          // a still uses the bit
  EXPECT_NE(WinNumMask() & bit, 0u);
  UnlinkWindowRec(a, 0);
  FreeWinNum(a);  // no other window has it now
  EXPECT_EQ(WinNumMask() & bit, 0u);
  FreeWinNum(nullptr);
}

TEST_F(WindowNumberAllocation, WithEveryBitInUseTheNextNumberIsGivenWithoutATest) {
  for (int32_t i = 0; i < 32; ++i) Claim();
  ASSERT_EQ(WinNumMask(), 0xFFFFFFFFu);
  int32_t last = LastWinNum();
  EXPECT_EQ(NextWinNum(0), IncCh4(last));
}

}  // namespace
}  // namespace mox
