#include "host/semaphores.h"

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
