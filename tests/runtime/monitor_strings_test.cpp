#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_recorder.h"
#include "runtime/objects/object_tracking.h"
#include "runtime/text/ref_odds.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::S;

// The table switched off again after each test.
class MonitorStringsTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = TrackingControlWord(); }
  void TearDown() override { SetTrackingControlWord(saved_); }
  int32_t saved_ = -1;
};

TEST_F(MonitorStringsTest, OnCollectsAfreshAndListsTheTable) {
  testing::LogRecorder log;
  SetTrackingControlWord(-1);
  Monitor_Strings(1);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"String Cache on.. -1", ".."}));
  EXPECT_EQ(TrackingControlWord(), 0);  // collecting, no slot used

  Ref<Str> text = S("hello\nworld");
  Ref<Str> long_text = S(std::string(50, 'x'));
  Ref<IntArray> words = NewIntAry(0, 2);
  words->Data()[0] = 5;
  words->Data()[1] = 1000;
  ASSERT_EQ(TrackingControlWord(), 3);

  Monitor_Strings(1);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "String Cache on.. -1",
                             "..",
                             "String Cache on.. 3",
                             "--- Cached: 2 1,1 (FEEDC0DE) +2 ### 5 03E8 ..",
                             "--- Cached: 1 1 (DEADBEEF) +14 \"" + std::string(44, 'x') + "..",
                             "--- Cached: 0 1 (DEADBEEF) +4 \"hello\\world\"",
                             "..",
                         }));
  EXPECT_EQ(TrackingControlWord(), 3);  // still collecting
  EXPECT_EQ(TrackedObject(0), text.get());
}

TEST_F(MonitorStringsTest, OffStopsAndEmptiesTheTable) {
  SetTrackingControlWord(-1);
  Monitor_Strings(1);
  Ref<Str> text = S("kept");
  testing::LogRecorder log;
  Monitor_Strings(0);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"String Cache off.. 1", "--- Cached: 0 1 (DEADBEEF) +3 \"kept\"", ".."}));
  EXPECT_EQ(TrackingControlWord(), -1);
  EXPECT_EQ(TrackedObject(0), nullptr);
  Monitor_Strings(0);  // already off: nothing more is logged
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(MonitorStringsTest, FlagBitsInTheCountStayWithinTheTable) {
  // Collecting with the never-record bit set: the count word reads as 4096+.
  SetTrackingControlWord(1 << 12);
  testing::LogRecorder log;
  Monitor_Strings(1);
  EXPECT_EQ(log.lines().front(), "String Cache on.. 01000");
  EXPECT_EQ(log.lines().back(), "..");
}

// A control word counting more slots than the table has (nine bits reach
// 511) is read as the whole table: nothing is looked for or stored past it.
TEST_F(MonitorStringsTest, ACountPastTheTableIsReadAsTheTable) {
  testing::LogRecorder log;
  SetTrackingControlWord(-1);
  Monitor_Strings(1);
  SetTrackingControlWord(0x1FF);
  Ref<Str> text = S("tracked");
  int32_t found = -1;
  for (int32_t slot = 0; slot < kTrackSlots; ++slot) {
    if (TrackedObject(slot) == text.get()) found = slot;
  }
  EXPECT_GE(found, 0);  // an empty slot of the table took it
  EXPECT_EQ(TrackingControlWord() & 0x1FF, 0x1FF);
  const ObjectHeader* was = text.get();
  text.Reset();  // freed: taken out of the table
  for (int32_t slot = 0; slot < kTrackSlots; ++slot) EXPECT_NE(TrackedObject(slot), was) << slot;
  SetTrackingControlWord(-1);
}

}  // namespace
}  // namespace mox
