/*
 * Checks the order in which the GUI thread takes messages and how sends from other threads reach
 * it. Posted messages wait in a queue until they are taken, whereas a message sent by a worker
 * runs as soon as the GUI thread waits or loops, and the worker stays blocked until it has its
 * answer. Hence the rule these tests follow: the GUI thread must keep serving messages, or stop
 * the display, before it joins a worker that sends. State touched only by handlers is plain, as
 * they run on the GUI thread; what workers write at the same time is atomic.
 */
#include <atomic>
#include <vector>

#include "host/display/display_timer.h"
#include "host/display/paint.h"
#include "host/system/threads.h"
#include "tests/host/display_fixture.h"

namespace display_test {
namespace {

// Numbers above 0x8000 lie in the range that Windows leaves to applications, clear of the system's
// own messages.
constexpr uint32_t kPing = 0x8001;
constexpr uint32_t kEnterModal = 0x8002;
constexpr uint32_t kFinish = 0x8003;

// The record a worker's request carries in p2.
struct Request {
  // Needs no lock: the worker that owns the record is blocked in its send while the GUI thread
  // writes to it. A depth still at -1 means that the handler never ran.
  int32_t value = 0;
  int32_t depth = -1;  // the GUI thread's modal depth when it ran
};

// The body may refer to the caller's locals, so the caller has to join the returned thread before
// they go out of scope. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value.
host::ThreadHandle StartWorker(std::function<void()> body) {
  host::ThreadHandle t = host::CreateSuspendedThread(std::move(body));
  EXPECT_NE(t, 0);
  EXPECT_TRUE(host::ResumeThread(t));
  return t;
}

using Queue = DisplayTest;

TEST_F(Queue, TakesPostedThenQuitThenPaintThenTimer) {
  // With a virtual clock the timer falls due exactly when the test advances it by 100, and just
  // once.
  host::UseVirtualClock({2026, 1, 1, 4, 12, 0, 0, 0});
  host::WindowHandle w = Open("w", {10, 10, 210, 110}, host::kStyleOverlappedWindow);  // hidden
  ASSERT_TRUE(host::StartTimer(w, 1, 100));
  // The sources are made ready in nearly the reverse of the expected order: timer, paint, posted
  // messages, quit. The result therefore shows priority, not order of arrival.
  host::AdvanceVirtualClock(100);
  ASSERT_TRUE(host::ShowWindow(w, host::ShowMode::kShowNoActivate) == false);
  ASSERT_TRUE(host::PostMessage(w, kPing, 1, 0));
  ASSERT_TRUE(host::PostMessage(w, kPing, 2, 0));
  host::PostQuit(5);
  std::vector<std::pair<uint32_t, host::WParam>> order;
  host::Message m;
  // WM_QUIT comes out like any other message here and does not end the loop; the loop ends when
  // nothing is left to take.
  while (host::TakeMessage(&m)) {
    order.push_back({m.message, m.p1});
    // Nothing is dispatched, so the test has to validate the window itself. Otherwise WM_PAINT
    // would come again on every round and the timer would never get its turn.
    if (m.message == host::WM_PAINT) host::ValidateWindow(w);
  }
  std::vector<std::pair<uint32_t, host::WParam>> expected = {
      {kPing, 1}, {kPing, 2}, {host::WM_QUIT, 5}, {host::WM_PAINT, 0}, {host::WM_TIMER, 1}};
  EXPECT_EQ(order, expected);
}

TEST_F(Queue, SendOnTheGuiThreadIsADirectCall) {
  host::WindowHandle w = Open("w", {0, 0, 100, 100});
  handlers[kPing] = [](host::WindowHandle, host::WParam p1, host::LParam) { return static_cast<host::MsgResult>(p1 * 2); };
  EXPECT_EQ(host::SendMessage(w, kPing, 21, 0), 42);
  host::PumpPendingMessages();
  EXPECT_EQ(Of(kPing).size(), 1u);  // nothing was queued
  // For an unknown window a send answers 0 and a post reports failure.
  EXPECT_EQ(host::SendMessage(w + 100, kPing, 1, 0), 0);
  EXPECT_FALSE(host::PostMessage(w + 100, kPing, 1, 0));
}

TEST_F(Queue, SentMessagesRunWhilePostedOnesWait) {
  host::WindowHandle w = Open("w", {0, 0, 100, 100});
  bool sent_ran = false;
  handlers[kFinish] = [&](host::WindowHandle, host::WParam, host::LParam) {
    sent_ran = true;
    return host::MsgResult{7};
  };
  // Posted before the worker starts, so the ping is already waiting when the send arrives.
  ASSERT_TRUE(host::PostMessage(w, kPing, 0, 0));
  std::atomic<host::MsgResult> answer{0};
  host::ThreadHandle t = StartWorker([&] { answer = host::SendMessage(w, kFinish, 0, 0); });
  // Waiting runs the sent message but leaves the posted one alone. The time limit turns a lost
  // send into a failed test instead of a hang.
  int64_t deadline = host::MonotonicMillis() + 30000;
  while (!sent_ran && host::MonotonicMillis() < deadline) host::WaitMessage(50);
  ASSERT_TRUE(sent_ran);
  ASSERT_TRUE(host::JoinThread(t));
  EXPECT_EQ(answer.load(), 7);
  EXPECT_TRUE(Of(kPing).empty());  // still queued
  host::Message m;
  ASSERT_TRUE(host::TakeMessage(&m));
  EXPECT_EQ(m.message, kPing);
}

// A worker posts and sends requests while the GUI thread sits in a modal loop
// inside a window procedure; each send returns only after the procedure ran.
TEST_F(Queue, WorkerRequestsRunInsideANestedModalLoop) {
  host::WindowHandle main = Open("main", {0, 0, 100, 32}, host::kStyleOverlappedWindow);
  int32_t depth = 0;
  bool finished = false;
  std::vector<int32_t> ping_depths;
  std::atomic<int32_t> wrong_answers{0};
  // Created suspended and resumed from inside the modal handler, so that nothing it posts or sends
  // can arrive at depth 0.
  host::ThreadHandle worker = host::CreateSuspendedThread([&] {
    host::PostMessage(main, kPing, 0, 0);
    Request request;
    for (uint32_t n = host::kFirstGuiRequest; n < host::kFirstGuiRequest + 10; ++n) {
      int32_t before = request.value;
      host::SendMessage(main, n, 0, reinterpret_cast<host::LParam>(&request));
      // The record has to be complete as soon as the send returns: one more in `value`, and a
      // depth of 1 because the modal loop was running.
      if (request.value != before + 1 || request.depth != 1) ++wrong_answers;
    }
    host::PostMessage(main, kFinish, 0, 0);  // queued behind the ping
  });
  for (uint32_t n = host::kFirstGuiRequest; n <= host::kLastGuiRequest; ++n) {
    handlers[n] = [&](host::WindowHandle, host::WParam, host::LParam p2) {
      auto* r = reinterpret_cast<Request*>(p2);
      ++r->value;
      r->depth = depth;
      return host::MsgResult{0};
    };
  }
  handlers[kPing] = [&](host::WindowHandle, host::WParam, host::LParam) {
    ping_depths.push_back(depth);
    return host::MsgResult{0};
  };
  handlers[kFinish] = [&](host::WindowHandle, host::WParam, host::LParam) {
    finished = true;
    return host::MsgResult{0};
  };
  handlers[kEnterModal] = [&](host::WindowHandle, host::WParam, host::LParam) {
    ++depth;
    EXPECT_TRUE(host::ResumeThread(worker));
    // The loop serves messages until the condition holds, here after kFinish has run, and then
    // returns true. While it runs, this handler has not returned, so `depth` stays at 1.
    EXPECT_TRUE(host::RunModalLoop([&] { return finished; }));
    --depth;
    return host::MsgResult{0};
  };
  // Taken and dispatched by hand, so the modal loop really runs within a window procedure and not
  // directly in the test.
  ASSERT_TRUE(host::PostMessage(main, kEnterModal, 0, 0));
  host::Message m;
  ASSERT_TRUE(host::NextMessage(&m));
  host::DispatchMessage(m);
  ASSERT_TRUE(host::JoinThread(worker));
  EXPECT_TRUE(finished);
  EXPECT_EQ(wrong_answers.load(), 0);
  EXPECT_EQ(ping_depths, std::vector<int32_t>{1});
}

TEST_F(Queue, ModalLoopEndsOnQuitAndLeavesItForTheOuterLoop) {
  host::PostQuit(7);
  // The condition can never hold, so only the quit can end the loop, and false reports that.
  EXPECT_FALSE(host::RunModalLoop([] { return false; }));
  host::Message m;
  // NextMessage returns false for WM_QUIT but still fills in the message, with the exit code in
  // p1.
  EXPECT_FALSE(host::NextMessage(&m));
  EXPECT_EQ(m.message, host::WM_QUIT);
  EXPECT_EQ(m.p1, 7u);
}

TEST_F(Queue, StoppingReleasesABlockedSender) {
  host::WindowHandle w = Open("w", {0, 0, 100, 100});
  handlers[kPing] = [](host::WindowHandle, host::WParam, host::LParam) { return host::MsgResult{9}; };
  // Starts at -1 so that the 0 of a released send differs from both "never answered" and the
  // handler's 9.
  std::atomic<host::MsgResult> answer{-1};
  host::ThreadHandle t = StartWorker([&] { answer = host::SendMessage(w, kPing, 0, 0); });
  // Has to come before the join. This thread serves no messages here, so the worker could
  // otherwise wait in its send for ever.
  host::StopDisplay();  // whether the send was queued yet or not, it answers 0
  ASSERT_TRUE(host::JoinThread(t));
  EXPECT_EQ(answer.load(), 0);
}

TEST_F(Queue, PendingPumpPaintsEachWindowOnce) {
  Open("w", {0, 0, 100, 100});
  int32_t paints = 0;
  handlers[host::WM_PAINT] = [&](host::WindowHandle, host::WParam, host::LParam) {
    ++paints;  // never validates
    return host::MsgResult{0};
  };
  // The window stays invalid after its paint, so a pump that ran until nothing was left would
  // never return.
  host::PumpPendingMessages();
  EXPECT_EQ(paints, 1);
}

// Ten workers each send 10,000 requests; every one is answered and every
// sender gets back what the procedure returned. A deadlock fails the test at
// its deadline instead of hanging it.
TEST_F(Queue, TenWorkersSendTenThousandRequestsEach) {
  constexpr int32_t kWorkers = 10;
  constexpr int32_t kSends = 10000;
  host::WindowHandle main = Open("main", {0, 0, 100, 32}, host::kStyleOverlappedWindow);
  int64_t processed = 0;
  for (uint32_t n = host::kFirstGuiRequest; n <= host::kLastGuiRequest; ++n) {
    // `n` is captured by value, because the handler outlives the loop variable; the answer depends
    // on it, so a request that ran under the wrong number is noticed.
    handlers[n] = [&processed, n](host::WindowHandle, host::WParam p1, host::LParam) {
      ++processed;
      return static_cast<host::MsgResult>(p1 + n);
    };
  }
  std::atomic<int32_t> wrong{0};
  std::atomic<int32_t> done{0};
  std::vector<host::ThreadHandle> workers;
  for (int32_t k = 0; k < kWorkers; ++k) {
    // `k` is copied, since the loop goes on while the worker runs. The rest is captured by
    // reference and stays alive until the joins below.
    workers.push_back(StartWorker([&, k] {
      for (int32_t i = 0; i < kSends; ++i) {
        // Spreads the sends over 98 consecutive request numbers, with each worker starting one
        // further along.
        uint32_t n = host::kFirstGuiRequest + static_cast<uint32_t>((i + k) % 98);
        // Unique among all sends, so that answers can be told apart: send 5 of worker 3 has p1
        // 30005 and request number first + 8.
        auto p1 = static_cast<host::WParam>(k * kSends + i);
        if (host::SendMessage(main, n, p1, 0) != static_cast<host::MsgResult>(p1 + n)) ++wrong;
      }
      ++done;
    }));
  }
  // Every handled request is also recorded in `seen`; reserving room for all 100,000 avoids
  // regrowing it while workers wait.
  seen.reserve(kWorkers * kSends + 16);
  int64_t deadline = host::MonotonicMillis() + 90000;
  while (processed < kWorkers * kSends && host::MonotonicMillis() < deadline) host::WaitMessage(100);
  EXPECT_EQ(processed, kWorkers * kSends);
  if (processed < kWorkers * kSends) host::StopDisplay();  // release whoever still waits
  for (host::ThreadHandle t : workers) EXPECT_TRUE(host::JoinThread(t));
  // Equal only if every worker got through its whole loop.
  EXPECT_EQ(done.load(), kWorkers);
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace display_test
