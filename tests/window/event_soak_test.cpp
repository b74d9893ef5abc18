// Two processes exchange 100,000 events, some synchronous, some delayed,
// while the tick runs: every event arrives exactly once and every
// synchronous send gets its reply.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <thread>
#include <vector>

#include "runtime/objects/int32.h"
#include "runtime/processes/process_events.h"
#include "window/requests/async_msg.h"
#include "window/events/delays.h"
#include "window/events/event_api.h"
#include "virtual_clock_fixture.h"

namespace mox {
namespace {

using testing::Join;
using testing::StackEvent;
using testing::StartTestProcess;
using testing::UniqueName;

constexpr int32_t kEvents = 100000;
constexpr int32_t kAsync = FourCC("Asyn");
constexpr int32_t kSync = FourCC("Sync");
constexpr int32_t kDelayed = FourCC("Dlay");
constexpr int32_t kDone = FourCC("Done");

bool IsDelayed(int32_t i) { return i % 13 == 5; }
bool IsSync(int32_t i) { return !IsDelayed(i) && i % 7 == 3; }

struct Tally {
  std::vector<uint8_t> seen = std::vector<uint8_t>(kEvents, 0);
  std::atomic<int32_t> received{0};
  std::atomic<int32_t> twice{0};
  std::atomic<int32_t> wrong_replies{0};
  std::atomic<bool> done{false};
};

// Takes events until 'Done': each number is counted once; a synchronous one
// is answered with its number + 1.
void Receive(Tally* t) {
  StackEvent e;
  for (;;) {
    GetEvent(&e);
    if (e.what == kDone) break;
    if (e.value < 0 || e.value >= kEvents) continue;
    if (t->seen[e.value]++ != 0) {
      t->twice.fetch_add(1);
    } else {
      t->received.fetch_add(1);
    }
    if (e.what == kSync) e.value += 1;
  }
  t->done.store(true);
}

// Sends every number: synchronously, asynchronously, or through a delayed
// event to itself that it passes on when it comes back.
void Send(ProcessRec* self, ProcessRec* receiver, Tally* t) {
  StackEvent e;
  int32_t pending = 0;
  auto pass_on = [&] {
    if (e.what != kDelayed) return;
    PostEvent(kAsync, e.value, 0, 0, receiver);
    --pending;
  };
  for (int32_t i = 0; i < kEvents; ++i) {
    if (IsDelayed(i)) {
      DelayedEvt(kDelayed, i, 0, 0, 50 + i % 250);
      ++pending;
    } else if (IsSync(i)) {
      if (SendMsg(kSync, i, 0, 0, receiver) != i + 1) t->wrong_replies.fetch_add(1);
    } else {
      PostEvent(kAsync, i, 0, 0, receiver);
    }
    while (NextEvent(&e, self) != 0) pass_on();
  }
  while (pending > 0) {
    GetEvent(&e);
    pass_on();
  }
  PostEvent(kDone, 0, 0, 0, receiver);
}

class EventSoak : public testing::VirtualClockTest {};

TEST_F(EventSoak, NoneLostNoneTwiceWhileTheTickRuns) {
  Tally t;
  size_t heap_before = mallinfo2().uordblks;
  ProcessRec* receiver = StartTestProcess(UniqueName("SoakB"), [&](ProcessRec*) { Receive(&t); });
  ProcessRec* sender = StartTestProcess(UniqueName("SoakA"), [&](ProcessRec* self) { Send(self, receiver, &t); });
  int32_t ticks = 0;
  while (!t.done.load()) {
    host::AdvanceVirtualTime(100);
    ++ticks;
    std::this_thread::yield();
  }
  Join(sender);
  Join(receiver);
  EXPECT_EQ(t.received.load(), kEvents);
  EXPECT_EQ(t.twice.load(), 0);
  EXPECT_EQ(t.wrong_replies.load(), 0);
  EXPECT_EQ(SleepDelayCounter(), 0);
  int32_t delayed = 0;
  for (int32_t i = 0; i < kEvents; ++i) delayed += IsDelayed(i) ? 1 : 0;
  EXPECT_GE(ticks, delayed);  // one delayed event per tick at most
  // The kept leak: a copy per asynchronous event, and for a delayed one its
  // record and the copy of its arrival as well.
  size_t grown = mallinfo2().uordblks - heap_before;
  int32_t kept = 2 * delayed;
  for (int32_t i = 0; i < kEvents; ++i) kept += IsSync(i) ? 0 : 1;
  RecordProperty("heap_bytes_per_kept_event", static_cast<int>(grown / kept));
#ifndef __SANITIZE_ADDRESS__
  // Nothing else stays: at most an allocator's header more per record, and
  // a little for the processes and the display.
  EXPECT_LE(grown, kept * (sizeof(Event) + 16) + (1u << 20));
#endif
}

}  // namespace
}  // namespace mox
