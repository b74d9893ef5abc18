#include "runtime/processes/modal_level.h"

#include <gtest/gtest.h>

#include <vector>

#include "process_test_support.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/pending_exchange.h"
#include "runtime/processes/process_events.h"

namespace mox {
namespace {

using testing::IdleProcess;

std::vector<int32_t> ended_levels;
void RecordEnd(ProcessRec*, int32_t level) { ended_levels.push_back(level); }

// Each test starts and ends at modal level 0, with the exchange recorded.
class ModalLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    ended_levels.clear();
    SetEndExchangeHandler(&RecordEnd);
    ASSERT_EQ(mox::ModalLevel(), 0);
  }
  void TearDown() override {
    // Ends whatever level is left: the process awaits the current level.
    p_.get()->awaited_level.store(mox::ModalLevel());
    Clean_Unpend(p_.get());
    SetEndExchangeHandler(nullptr);
    EXPECT_EQ(mox::ModalLevel(), 0);
  }

  // Posts an asynchronous event to the process and takes it by polling.
  void Deliver(int32_t what) {
    Event e, rec;
    e.what = what;
    SendProcEvent(&e, p_.get(), nullptr, 0);
    ASSERT_EQ(NextEvent(&rec, p_.get()), 1);
  }

  IdleProcess p_{"Modal"};
};

TEST_F(ModalLevel, RaisesAndRefusesALowerLevel) {
  struct Case {
    int32_t level, result, modal_after, awaited_after;
  } cases[] = {
      {1, 1, 1, 2},  // level 1 awaits 2
      {1, 1, 1, 2},  // the same level again is no lower
      {0, 0, 1, 2},  // lower: refused, nothing changes
      {3, 1, 3, 3},
      {4, 1, 4, 5},  // level 4 awaits 5
      {2, 0, 4, 5},
      {0x107, 1, 0x107, 7},  // the awaited level keeps the low 8 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(SetModalLevel(0, c.level, p_.get()), c.result);
    EXPECT_EQ(mox::ModalLevel(), c.modal_after);
    EXPECT_EQ(p_.get()->awaited_level.load(), c.awaited_after);
  }
  EXPECT_EQ(ModalSetterCode(), p_.get()->code.load());
  EXPECT_EQ(SetModalLevel(0, 0x200, nullptr), 1);  // without a process only the level
  EXPECT_EQ(p_.get()->awaited_level.load(), 7);
}

TEST_F(ModalLevel, ADragEventAdvancesLevelOneToTwo) {
  ASSERT_EQ(SetModalLevel(0, 1, p_.get()), 1);
  Deliver(FourCC("Clik"));
  EXPECT_EQ(mox::ModalLevel(), 1);
  Deliver(FourCC("Drag"));
  EXPECT_EQ(mox::ModalLevel(), 2);
  EXPECT_TRUE(ended_levels.empty());
  // The next request finds the awaited level reached: the exchange ends.
  Event rec;
  EXPECT_EQ(NextEvent(&rec, p_.get()), 0);
  EXPECT_EQ(ended_levels, std::vector<int32_t>{2});
  EXPECT_EQ(mox::ModalLevel(), 0);
  EXPECT_EQ(p_.get()->awaited_level.load(), 0);
}

TEST_F(ModalLevel, ADropOrTrashEventAdvancesLevelFourToFive) {
  for (int32_t what : {FourCC("Drop"), FourCC("DRTR"), FourCC("DrTr")}) {
    SCOPED_TRACE(what);
    ASSERT_EQ(SetModalLevel(0, 4, p_.get()), 1);
    Deliver(FourCC("Drag"));  // not awaited at this level
    EXPECT_EQ(mox::ModalLevel(), 4);
    Deliver(what);
    EXPECT_EQ(mox::ModalLevel(), 5);
    Clean_Unpend(p_.get());
    EXPECT_EQ(mox::ModalLevel(), 0);
  }
  EXPECT_EQ(ended_levels, (std::vector<int32_t>{5, 5, 5}));
}

TEST_F(ModalLevel, CleanUnpendLeavesOtherLevelsAndLiftsVeryLowOnes) {
  p_.get()->awaited_level.store(2);
  StoreModalLevel(-5);
  Clean_Unpend(p_.get());
  EXPECT_EQ(mox::ModalLevel(), -1);
  EXPECT_EQ(p_.get()->awaited_level.load(), 2);
  StoreModalLevel(0);
  Clean_Unpend(p_.get());  // the level is 0: the process awaits nothing more
  EXPECT_EQ(p_.get()->awaited_level.load(), 0);
  EXPECT_TRUE(ended_levels.empty());
}

}  // namespace
}  // namespace mox
