/*
 * Checks the life of host threads: they are created suspended, get an id at once, run after a
 * resume, and leave the table when they end. Most tests follow the order create, resume, join, and
 * read results only after the join, which guarantees that the routine's writes are visible. The
 * routines capture locals by reference, so the join must also come before the test returns.
 */
#include "host/system/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

TEST(Threads, SuspendedThreadRunsOnlyAfterResume) {
  std::atomic<int> runs{0};
  host::ThreadHandle t = host::CreateSuspendedThread([&] { runs.fetch_add(1); });
  ASSERT_NE(t, 0);
  // The pause gives a thread that was wrongly started time to show itself before the count is
  // checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(runs.load(), 0);
  EXPECT_TRUE(host::ResumeThread(t));
  EXPECT_FALSE(host::ResumeThread(t));  // already running
  EXPECT_TRUE(host::JoinThread(t));
  EXPECT_EQ(runs.load(), 1);
}

TEST(Threads, IdsAreDistinctAndKnownBeforeTheThreadRuns) {
  std::atomic<int32_t> seen{0};
  host::ThreadHandle t = host::CreateSuspendedThread([&] { seen = host::CurrentThreadId(); });
  int32_t id = host::ThreadIdOf(t);
  EXPECT_GT(id, 0);
  EXPECT_NE(id, host::CurrentThreadId());
  host::ResumeThread(t);
  host::JoinThread(t);
  EXPECT_EQ(seen.load(), id);
  // No thread has this handle, so the id is 0 and a resume is refused.
  EXPECT_EQ(host::ThreadIdOf(9999), 0);
  EXPECT_FALSE(host::ResumeThread(9999));
}

// An ended thread leaves the table: what its routine held is freed, its id is
// no longer known, and a join of it answers at once.
TEST(Threads, AnEndedThreadLeavesNothingBehind) {
  auto held = std::make_shared<int>(5);
  std::weak_ptr<int> watch = held;
  host::ThreadHandle t = host::CreateSuspendedThread([held] { (void)*held; });
  // Drops the test's own share, so that only the copy inside the routine keeps the number alive.
  // The weak pointer then shows whether ending the thread freed the routine.
  held.reset();
  host::ResumeThread(t);
  EXPECT_TRUE(host::JoinThread(t));
  EXPECT_EQ(host::ThreadIdOf(t), 0);
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(host::JoinThread(t));
  EXPECT_FALSE(host::JoinThread(0));
}

TEST(Threads, CreatedThreadsKnowThemselves) {
  std::atomic<bool> created{false};
  // Starts as true so that the false expected below can only come from the plain thread.
  bool other = true;
  host::ThreadHandle t = host::CreateSuspendedThread([&] { created = host::IsCreatedThread(); });
  host::ResumeThread(t);
  host::JoinThread(t);
  std::thread plain([&] { other = host::IsCreatedThread(); });
  plain.join();
  EXPECT_TRUE(created.load());
  EXPECT_FALSE(other);
  EXPECT_FALSE(host::IsCreatedThread());  // the test's main thread
}

// Ending a thread works by throwing ThreadEnd up through its routine. A catch-all would swallow
// it, so code with one needs the handler before it that rethrows; the line after the try is then
// never reached.
TEST(Threads, ThreadEndPassesCatchAllHandlersThatRethrowIt) {
  std::atomic<int> after{0};
  std::atomic<int> caught_other{0};
  host::ThreadHandle t = host::CreateSuspendedThread([&] {
    try {
      host::EndCurrentThread();
    } catch (const host::ThreadEnd&) {
      throw;
    } catch (...) {
      caught_other = 1;
    }
    after = 1;
  });
  host::ResumeThread(t);
  EXPECT_TRUE(host::JoinThread(t));
  EXPECT_EQ(after.load(), 0);
  EXPECT_EQ(caught_other.load(), 0);
}

TEST(Threads, LargeStackHoldsDeepRecursion) {
  // 64 MiB of stack, about 4 KiB a frame.
  std::atomic<int> depth{0};
  struct Deep {
    static int Go(int n) {
      // volatile keeps the compiler from dropping the array, which is what makes each frame large.
      volatile char pad[4000];
      pad[0] = static_cast<char>(n);
      // Adding 1 after the call means each frame still has work to do when the inner call returns.
      // The innermost gives 0, so 10000 levels return 10000.
      return n == 0 ? pad[0] : Go(n - 1) + 1;
    }
  };
  // 10000 frames of at least 4000 bytes need about 40 MB, which fits into the 64 MiB asked for
  // here.
  host::ThreadHandle t = host::CreateSuspendedThread([&] { depth = Deep::Go(10000); }, 64u << 20);
  host::ResumeThread(t);
  host::JoinThread(t);
  EXPECT_EQ(depth.load(), 10000);
}

}  // namespace
