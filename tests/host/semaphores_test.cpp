#include "host/system/semaphores.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(Semaphores, SameNameGivesTheSameSemaphore) {
  host::SemHandle a = host::CreateSemaphore("sem-same", 1, 5);
  host::SemHandle b = host::CreateSemaphore("sem-same", 3, 9);  // counts of the first stay
  ASSERT_NE(a, 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(host::OpenSemaphore("sem-same"), a);
  EXPECT_EQ(host::SemaphoreCount(a), 1);
  EXPECT_EQ(host::SemaphoreName(a), "sem-same");
  EXPECT_EQ(host::OpenSemaphore("sem-none"), 0);
  // Unnamed semaphores are always new.
  EXPECT_NE(host::CreateSemaphore("", 0, 1), host::CreateSemaphore("", 0, 1));
}

TEST(Semaphores, ReleasePastTheMaximumIsRefused) {
  host::SemHandle s = host::CreateSemaphore("", 1, 2);
  int32_t previous = -1;
  EXPECT_TRUE(host::ReleaseSemaphore(s, 1, &previous));
  EXPECT_EQ(previous, 1);
  EXPECT_FALSE(host::ReleaseSemaphore(s, 1, &previous));
  EXPECT_EQ(previous, 2);
  EXPECT_EQ(host::SemaphoreCount(s), 2);
  EXPECT_FALSE(host::ReleaseSemaphore(s, 0));
  EXPECT_FALSE(host::ReleaseSemaphore(0));
}

// A closed semaphore's handle names nothing, also once its slot serves a new
// semaphore, and its name is free again.
TEST(Semaphores, AClosedSemaphoresHandleNamesNothing) {
  host::SemHandle old = host::CreateSemaphore("sem-closed", 2, 5);
  ASSERT_NE(old, 0);
  host::CloseSemaphore(old);
  EXPECT_EQ(host::OpenSemaphore("sem-closed"), 0);
  EXPECT_EQ(host::SemaphoreCount(old), -1);
  host::SemHandle next = host::CreateSemaphore("sem-closed", 0, 5);  // may take the same slot
  ASSERT_NE(next, 0);
  EXPECT_NE(next, old);
  EXPECT_FALSE(host::ReleaseSemaphore(old));
  EXPECT_EQ(host::WaitSemaphore(old, 0), host::WaitResult::kFailed);
  EXPECT_EQ(host::SemaphoreCount(next), 0);
  host::CloseSemaphore(old);  // nothing: it is closed already
  EXPECT_EQ(host::SemaphoreCount(next), 0);
  host::CloseSemaphore(next);
}

// Semaphores that are closed give their slots back: far more than the table
// holds can be made one after another.
TEST(Semaphores, ClosedSlotsAreUsedAgain) {
  for (int32_t i = 0; i < 20000; ++i) {
    host::SemHandle s = host::CreateSemaphore("", 0, 1);
    ASSERT_NE(s, 0) << i;
    host::CloseSemaphore(s);
  }
}

TEST(Semaphores, BadCountsAreRefused) {
  EXPECT_EQ(host::CreateSemaphore("sem-bad1", -1, 5), 0);
  EXPECT_EQ(host::CreateSemaphore("sem-bad2", 6, 5), 0);
}

TEST(Semaphores, WaitTakesOneCountOrTimesOut) {
  host::SemHandle s = host::CreateSemaphore("", 1, 10);
  EXPECT_EQ(host::WaitSemaphore(s, 0), host::WaitResult::kSignaled);
  EXPECT_EQ(host::WaitSemaphore(s, 20), host::WaitResult::kTimedOut);
  EXPECT_EQ(host::WaitSemaphore(0, 0), host::WaitResult::kFailed);
}

TEST(Semaphores, CountsAreExactAcrossThreads) {
  host::SemHandle s = host::CreateSemaphore("", 0, 0xfffff);
  constexpr int kThreads = 8, kEach = 5000;
  std::vector<std::thread> posters;
  for (int i = 0; i < kThreads; ++i) {
    posters.emplace_back([&] {
      for (int j = 0; j < kEach; ++j) host::ReleaseSemaphore(s);
    });
  }
  for (int j = 0; j < kThreads * kEach; ++j) ASSERT_EQ(host::WaitSemaphore(s), host::WaitResult::kSignaled);
  for (auto& t : posters) t.join();
  EXPECT_EQ(host::SemaphoreCount(s), 0);
}

}  // namespace
