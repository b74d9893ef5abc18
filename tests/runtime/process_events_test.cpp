#include "runtime/processes/process_events.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "host/system/semaphores.h"
#include "process_test_support.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

using testing::IdleProcess;
using testing::StartTestProcess;
using testing::UniqueName;

// An event record on the stack with its four words.
struct Msg : Event {
  Msg(const char (&code)[5], int32_t v, int32_t d1 = 0, int32_t d2 = 0) {
    what = FourCC(code);
    value = v;
    data1 = d1;
    data2 = d2;
  }
};

// Spins until n events have been posted to the process.
void AwaitPosts(const ProcessRec* p, int32_t n) {
  while (host::SemaphoreCount(p->event_sem) < n) std::this_thread::yield();
}

TEST(SendProcEvent, AnAsynchronousSendQueuesACopy) {
  IdleProcess target("AsyncTarget");
  Msg e("Hi! ", 5, 6, 7);
  SendProcEvent(&e, target.get(), nullptr, 0);
  Event* queued = target.get()->queue.load();
  ASSERT_NE(queued, nullptr);
  EXPECT_NE(queued, &e);
  EXPECT_EQ(queued->what, FourCC("Hi! "));
  EXPECT_EQ(queued->value, 5);
  EXPECT_EQ(queued->data1, 6);
  EXPECT_EQ(queued->data2, 7);
  EXPECT_EQ(queued->sender, testing::BindSystemProcess());  // the caller
  EXPECT_EQ(queued->state, kEventAsync);

  Event rec;
  EXPECT_EQ(NextEvent(&rec, target.get()), 1);
  EXPECT_EQ(rec.what, FourCC("Hi! "));
  EXPECT_EQ(rec.data2, 7);
  EXPECT_EQ(rec.sender, testing::BindSystemProcess());
  EXPECT_EQ(NextEvent(&rec, target.get()), 0);  // polling an empty queue
  // Kept on purpose: a taken copy is released but never freed.
  EXPECT_EQ(queued->CountByte(), 0u);
  EXPECT_EQ(queued->what, FourCC("Hi! "));
}

TEST(SendProcEvent, RefusedSendsQueueNothing) {
  IdleProcess target("RefusedTarget");
  ProcessRec stranger;
  ProcessRec* ended = StartTestProcess(UniqueName("Gone"), [](ProcessRec*) {});
  testing::Join(ended);
  Msg e("Nope", 1);
  SendProcEvent(nullptr, target.get(), nullptr, 0);
  SendProcEvent(&e, nullptr, nullptr, 0);
  SendProcEvent(&e, &stranger, nullptr, 0);
  SendProcEvent(&e, ended, nullptr, 0);
  SendProcEvent(&e, target.get(), &stranger, 0);
  SendProcEvent(&e, target.get(), ended, 0);
  // Synchronous from another process than the caller, or to oneself.
  SendProcEvent(&e, target.get(), target.get(), 1);
  SendProcEvent(&e, testing::BindSystemProcess(), nullptr, 1);
  EXPECT_EQ(target.get()->queue.load(), nullptr);
  EXPECT_EQ(testing::BindSystemProcess()->queue.load(), nullptr);
  EXPECT_EQ(e.value, 1);
  EXPECT_EQ(e.sender, nullptr);
}

TEST(SendProcEvent, AProcessCannotSendToItselfSynchronously) {
  bool returned = false;
  Event* head = reinterpret_cast<Event*>(1);
  ProcessRec* p = StartTestProcess(UniqueName("Self"), [&](ProcessRec* self) {
    Msg e("Self", 3);
    SendProcEvent(&e, self, nullptr, 1);
    returned = true;
    head = self->queue.load();
  });
  testing::Join(p);
  EXPECT_TRUE(returned);
  EXPECT_EQ(head, nullptr);
}

TEST(SendProcEvent, ASynchronousSendReturnsTheReceiversReply) {
  std::atomic<ProcessRec*> receiver{nullptr};
  int32_t first_state = -1, stayed_queued = 0, reply = 0, done_seen = 0;
  ProcessRec* r = StartTestProcess(UniqueName("Replier"), [&](ProcessRec* self) {
    Event rec;
    ASSERT_EQ(NextEvent(&rec, nullptr), 1);
    EXPECT_EQ(rec.what, FourCC("Ask?"));
    EXPECT_EQ(rec.value, 3);
    Event* head = self->queue.load();
    first_state = head->state;
    stayed_queued = head->what == FourCC("Ask?");
    rec.value = 7;  // the answer
    ASSERT_EQ(NextEvent(&rec, nullptr), 1);  // replies, then waits for the next event
    done_seen = rec.what == FourCC("Done");
  });
  receiver = r;
  ProcessRec* s = StartTestProcess(UniqueName("Asker"), [&](ProcessRec* self) {
    Msg e("Ask?", 3, 4, 5);
    SendProcEvent(&e, receiver.load(), nullptr, 1);
    reply = e.value;
    EXPECT_EQ(e.sender, self);
    EXPECT_EQ(e.state, kEventReplied);
    Msg done("Done", 0);
    SendProcEvent(&done, receiver.load(), nullptr, 0);
  });
  testing::Join(s);
  testing::Join(r);
  EXPECT_EQ(first_state, kEventSyncTaken);
  EXPECT_EQ(stayed_queued, 1);
  EXPECT_EQ(reply, 7);
  EXPECT_EQ(done_seen, 1);
}

TEST(NextEvent, ABlankRequestOnAnEmptyQueueAnswersAtOnce) {
  Event rec;
  rec.what = 0x20202020;
  EXPECT_EQ(NextEvent(&rec, nullptr), 0);  // the caller's own queue, without waiting
  EXPECT_EQ(rec.sender, testing::BindSystemProcess());
  EXPECT_EQ(NextEvent(nullptr, nullptr), 0);
  ProcessRec stranger;
  EXPECT_EQ(NextEvent(&rec, &stranger), 0);
}

TEST(ProcessEnd, ReleasesEverySenderStillWaiting) {
  constexpr int32_t kSenders = 3;
  ProcessRec* r = StartTestProcess(UniqueName("Quitter"), [](ProcessRec* self) {
    AwaitPosts(self, kSenders);
    // The body ends: the test helper quits the process, which drains its queue.
  });
  std::atomic<int32_t> released{0};
  std::vector<ProcessRec*> senders;
  for (int32_t i = 0; i < kSenders; ++i) {
    senders.push_back(StartTestProcess(UniqueName("Waiter"), [&, i](ProcessRec*) {
      Msg e("Wait", 10 + i);
      SendProcEvent(&e, r, nullptr, 1);
      EXPECT_EQ(e.value, 10 + i);  // no reply was written
      EXPECT_EQ(e.state, kEventReplied);
      released.fetch_add(1);
    }));
  }
  for (ProcessRec* s : senders) testing::Join(s);
  testing::Join(r);
  EXPECT_EQ(released.load(), kSenders);
  EXPECT_EQ(r->code.load(), 0);
  EXPECT_EQ(r->queue.load(), nullptr);
  // Once ended, a synchronous send to it is refused at once.
  bool returned = false;
  ProcessRec* late = StartTestProcess(UniqueName("Late"), [&](ProcessRec*) {
    Msg e("Late", 1);
    SendProcEvent(&e, r, nullptr, 1);
    returned = true;
  });
  testing::Join(late);
  EXPECT_TRUE(returned);
}

TEST(ProcessEnd, OfAnotherProcessEndsOnlyItsThread) {
  bool after_quit = false;
  ProcessRec* p = StartTestProcess(UniqueName("Worker"), [&](ProcessRec*) {
    QuitMyProcess();
    after_quit = true;
  });
  testing::Join(p);
  EXPECT_FALSE(after_quit);
  EXPECT_EQ(p->code.load(), 0);
  EXPECT_EQ(testing::BindSystemProcess()->code.load(), kSysProcessCode);
  p->ProcessEnd();  // already ended: nothing
}

TEST(ProcessEnd, FromAnotherThreadWakesTheWaitingProcess) {
  std::atomic<bool> waiting{false};
  int32_t got = -1;
  ProcessRec* p = StartTestProcess(UniqueName("Sleeper"), [&](ProcessRec*) {
    Event rec;
    waiting = true;
    got = NextEvent(&rec, nullptr);
  });
  while (!waiting.load()) std::this_thread::yield();
  p->ProcessEnd();  // not the caller's own process: the caller goes on
  testing::Join(p);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(p->code.load(), 0);
}

// A process that takes synchronous events is ended from another thread while
// its senders are still sending: every send returns (replied, woken without
// its reply, or refused), round after round.
TEST(ProcessEnd, FromAnotherThreadWhileItTakesSynchronousEventsReleasesEverySender) {
  constexpr int32_t kRounds = 150;
  constexpr int32_t kSenders = 3;
  constexpr int32_t kSends = 20;
  std::atomic<int32_t> bad_replies{0};
  for (int32_t round = 0; round < kRounds; ++round) {
    std::atomic<int32_t> taken{0};
    ProcessRec* r = StartTestProcess(UniqueName("Taker"), [&](ProcessRec*) {
      Event rec;
      while (NextEvent(&rec, nullptr) == 1) {
        rec.value += 1000;  // the reply
        taken.fetch_add(1);
      }
    });
    std::vector<ProcessRec*> senders;
    for (int32_t i = 0; i < kSenders; ++i) {
      senders.push_back(StartTestProcess(UniqueName("Caller"), [&, r](ProcessRec*) {
        for (int32_t k = 0; k < kSends; ++k) {
          Msg e("Call", k);
          SendProcEvent(&e, r, nullptr, 1);
          if (e.value != k && e.value != k + 1000) bad_replies.fetch_add(1);
        }
      }));
    }
    while (taken.load() < round % 8) std::this_thread::yield();
    r->ProcessEnd();
    for (ProcessRec* s : senders) testing::Join(s);
    testing::Join(r);
    ASSERT_EQ(r->code.load(), 0) << round;
  }
  EXPECT_EQ(bad_replies.load(), 0);
}

// 100 senders of 1000 events each to one receiver: none lost, each sender's
// events in the order sent.
TEST(SendProcEvent, ManySendersKeepTheirOrder) {
  constexpr int32_t kSenders = 100;
  constexpr int32_t kEach = 1000;
  std::vector<int32_t> next(kSenders, 0);
  std::vector<ProcessRec*> seen_sender(kSenders, nullptr);
  std::atomic<int32_t> out_of_order{0}, total{0};
  ProcessRec* r = StartTestProcess(UniqueName("Sink"), [&](ProcessRec*) {
    Event rec;
    for (int32_t n = 0; n < kSenders * kEach; ++n) {
      if (NextEvent(&rec, nullptr) != 1) return;
      int32_t who = rec.data2;
      if (rec.data1 != next[who]) out_of_order.fetch_add(1);
      next[who] = rec.data1 + 1;
      seen_sender[who] = rec.sender;
      total.fetch_add(1);
    }
  });
  std::vector<ProcessRec*> senders;
  for (int32_t i = 0; i < kSenders; ++i) {
    senders.push_back(StartTestProcess(UniqueName("Source"), [r, i](ProcessRec*) {
      for (int32_t k = 0; k < kEach; ++k) {
        Msg e("Seq ", 0, k, i);
        SendProcEvent(&e, r, nullptr, 0);
      }
    }));
  }
  for (ProcessRec* s : senders) testing::Join(s);
  testing::Join(r);
  EXPECT_EQ(total.load(), kSenders * kEach);
  EXPECT_EQ(out_of_order.load(), 0);
  for (int32_t i = 0; i < kSenders; ++i) {
    EXPECT_EQ(next[i], kEach);
    EXPECT_EQ(seen_sender[i], senders[i]);
  }
}

}  // namespace
}  // namespace mox

// Copies of asynchronous events are released but never freed, on purpose
// (a class object stays allocated at count 0), so the leak checker is told.
extern "C" const char* __lsan_default_suppressions() { return "leak:mox::SendProcEvent\n"; }
