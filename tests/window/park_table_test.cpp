#include "window/events/park_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/runtime/string_test_support.h"

namespace mox {
namespace {

using testing::Kept;

class ParkTable : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int32_t n = 1; n <= kParkSlots; ++n) DropParked(n);
    EXPECT_EQ(ParkedMask(), 0u);
  }
};

TEST_F(ParkTable, AParkedObjectComesBackOnceWithTheTablesReference) {
  Kept text("menu");
  int32_t slot = ParkObj(text.get());
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(text.Count(), 2);
  EXPECT_EQ(ParkedMask(), 1u);
  Ref<ObjectHeader> back = TakeParked(slot);
  EXPECT_EQ(back.get(), text.get());
  EXPECT_EQ(ParkedMask(), 0u);
  EXPECT_EQ(TakeParked(slot).get(), nullptr);  // taken already
  back.Reset();
  EXPECT_EQ(text.Count(), 1);
}

TEST_F(ParkTable, FreeSlotsAreTakenLowestFirst) {
  Kept a("a"), b("b"), c("c");
  EXPECT_EQ(ParkObj(a.get()), 1);
  EXPECT_EQ(ParkObj(b.get()), 2);
  DropParked(1);
  EXPECT_EQ(a.Count(), 1);
  EXPECT_EQ(ParkObj(c.get()), 1);
  EXPECT_EQ(ParkedMask(), 3u);
}

TEST_F(ParkTable, The32ndParkTakesTheOldestSlotAndReleasesWhatItHeld) {
  std::vector<Kept> texts;
  texts.reserve(33);
  for (int32_t i = 0; i < 33; ++i) texts.emplace_back(std::to_string(i).c_str());
  // Park 31 in an order that makes slot 5 the oldest.
  std::vector<int32_t> order;
  for (int32_t i = 0; i < kParkSlots; ++i) order.push_back(i);
  for (int32_t i : order) EXPECT_EQ(ParkObj(texts[static_cast<size_t>(i)].get()), i + 1);
  for (int32_t slot = 1; slot <= 4; ++slot) {  // re-park slots 1..4, so slot 5 is the oldest
    DropParked(slot);
    EXPECT_EQ(ParkObj(texts[static_cast<size_t>(slot - 1)].get()), slot);
  }
  EXPECT_EQ(ParkedMask(), 0x7FFFFFFFu);
  EXPECT_EQ(texts[4].Count(), 2);
  EXPECT_EQ(ParkObj(texts[31].get()), 5);
  EXPECT_EQ(texts[4].Count(), 1);  // the table's reference was released
  EXPECT_EQ(TakeParked(5).get(), texts[31].get());
  // With slot 5 free again, the next park takes it; one more takes the
  // oldest again: slot 6.
  EXPECT_EQ(ParkObj(texts[32].get()), 5);
  EXPECT_EQ(ParkObj(texts[31].get()), 6);
  EXPECT_EQ(texts[5].Count(), 1);
}

}  // namespace
}  // namespace mox
