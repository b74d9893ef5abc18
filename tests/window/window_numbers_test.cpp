#include "window/window_numbers.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/int32.h"
#include "runtime/ch4_codes.h"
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

class WindowNumberAllocation : public testing::WindowTest {
 protected:
  // Claims numbers until the counter stands right before `id`.
  static void StepTo(int32_t id) {
    while (IncCh4(LastWinNum()) != id) NextWinNum(0);
  }
  // Frees every bit a test claimed.
  void TearDown() override {
    for (int32_t id : claimed_) {
      WindInfo probe;
      probe.id = id;
      FreeWinNum(&probe);
    }
    testing::WindowTest::TearDown();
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
  StepTo(FourCC("0101"));
  int32_t first = Claim();
  EXPECT_EQ(first, FourCC("0101"));
  EXPECT_NE(WinNumMask() & static_cast<uint32_t>(WinNumBit(first)), 0u);
  // "0101" and "0133" share bit 1 ((0 * 10 + 1) and (3 * 10 + 3) mod 32): the counter skips it.
  StepTo(FourCC("0133"));
  EXPECT_EQ(Claim(), FourCC("0134"));
  // Without the claim flag the bit stays clear.
  uint32_t mask = WinNumMask();
  int32_t unclaimed = NextWinNum(0);
  EXPECT_EQ(WinNumMask(), mask);
  EXPECT_EQ(unclaimed, FourCC("0135"));
}

TEST_F(WindowNumberAllocation, AnAliasedOpenWindowKeepsTheBitWhenTheOtherCloses) {
  WindInfo* a = Window(FourCC("Wind"), 11);
  WindInfo* b = Window(FourCC("Wind"), 12);
  StepTo(FourCC("0201"));
  a->id = Claim();  // "0201": bit 1
  StepTo(FourCC("0233"));
  b->id = FourCC("0233");  // the same bit, given by hand
  uint32_t bit = static_cast<uint32_t>(WinNumBit(a->id));
  UnlinkWindowRec(b, 0);  // b closes
  FreeWinNum(b);          // a still uses bit 1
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
