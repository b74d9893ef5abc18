/*
 * Checks the event record and the queue each process keeps: making, copying, validating, posting
 * and dequeuing. Post links the event itself at the tail and raises the receiver's semaphore.
 * DequeueEvent unlinks an asynchronous event at once but leaves a synchronous one at the head,
 * marked as taken. As events are linked through their own next field, the stack events here have
 * to be off the queue before they go out of scope.
 */
#include "runtime/processes/event.h"

#include <gtest/gtest.h>

#include "process_test_support.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/process_events.h"

namespace mox {
namespace {

using testing::IdleProcess;

TEST(Events, TheRecordIsAClassObjectOfCodeNine) {
  Ref<Event> e = NewEventRec();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Kind(), kEventCode);
  EXPECT_EQ(e->nwords, static_cast<uint32_t>(kEventWords));
  EXPECT_EQ(e->CountByte(), 1u);
  EXPECT_TRUE(IsA(e.get(), &kEventClassBlock));
  EXPECT_EQ(e->what, 0);
  EXPECT_EQ(e->next, nullptr);
  e->state = 3;
  EXPECT_EQ(e->State(), 3);
  // Leak gives up the handle without lowering the count, so the handle does not release the record
  // that DeleteEvent frees.
  DeleteEvent(e.Leak());
}

TEST(Events, AStackRecordMadePermanentIsNotCounted) {
  Event e;
  // The negative word count marks the record permanent, which keeps retain and release from
  // touching a record on the stack.
  InitObjHeader(&e, -kEventWords, kEventCode);
  EXPECT_TRUE(e.IsPermanent());
  RetainObj(&e);
  ReleaseObj(&e, kNoLocation);
  EXPECT_EQ(e.Kind(), kEventCode);
}

TEST(Events, CopyAndChecks) {
  Event a, b;
  a.what = FourCC("Copy");
  a.value = 1;
  a.data1 = 2;
  a.data2 = 3;
  a.sender = testing::BindSystemProcess();
  a.next = &b;
  a.state = 2;
  CopyEventWords(&b, &a);
  EXPECT_EQ(b.what, a.what);
  EXPECT_EQ(b.value, 1);
  EXPECT_EQ(b.data1, 2);
  EXPECT_EQ(b.data2, 3);
  EXPECT_EQ(b.sender, a.sender);
  // Link and state belong to the original's place in a queue, so the copy starts without them.
  EXPECT_EQ(b.next, nullptr);
  EXPECT_EQ(b.state, 0);

  EXPECT_EQ(CheckEventPtr(reinterpret_cast<Event*>(uintptr_t{0xcccccccc})), nullptr);
  EXPECT_EQ(CheckEventPtr(reinterpret_cast<Event*>(uintptr_t{7})), nullptr);
  EXPECT_EQ(CheckEventPtr(&a), &a);

  CheckEventRec(&a);  // an event in a known state stays as it is
  EXPECT_EQ(a.next, &b);
  // 99 is not a known state, so the check no longer trusts the link and clears it.
  a.state = 99;
  CheckEventRec(&a);
  EXPECT_EQ(a.next, nullptr);
  EXPECT_EQ(a.Kind(), kEventCode);
}

TEST(Events, QueueStatesOfDequeue) {
  IdleProcess p("Queue");
  IdleProcess sender("Sender");
  Event sync_ev, async_ev;
  sync_ev.what = FourCC("Sync");
  sync_ev.sender = sender.get();
  async_ev.what = FourCC("Asyn");
  ASSERT_TRUE(async_ev.Post(p.get(), 0));
  ASSERT_TRUE(sync_ev.Post(p.get(), 3));  // sync & 1
  EXPECT_EQ(sync_ev.state, kEventSyncNew);
  EXPECT_EQ(p.get()->queue.load(), &async_ev);
  EXPECT_EQ(async_ev.next, &sync_ev);
  EXPECT_EQ(host::SemaphoreCount(p.get()->event_sem), 2);

  EXPECT_EQ(DequeueEvent(p.get()), &async_ev);  // unlinked
  EXPECT_EQ(async_ev.state, kEventAsync);
  EXPECT_EQ(DequeueEvent(p.get()), &sync_ev);  // taken, stays at the head
  EXPECT_EQ(sync_ev.state, kEventSyncTaken);
  EXPECT_EQ(p.get()->queue.load(), &sync_ev);
  // Taken again without its reply: unlinked as replied, its sender woken,
  // and the next event (none) taken.
  EXPECT_EQ(DequeueEvent(p.get()), nullptr);
  EXPECT_EQ(sync_ev.state, kEventReplied);
  EXPECT_EQ(p.get()->queue.load(), nullptr);
  EXPECT_EQ(host::SemaphoreCount(sender.get()->reply_sem), 1);
  // Uses up the wake just counted, so that the one caused further down is counted from zero.
  host::WaitSemaphore(sender.get()->reply_sem, 0);
  EXPECT_EQ(DequeueEvent(nullptr), nullptr);

  // Appends go to the end after the queue ran empty.
  ASSERT_TRUE(async_ev.Post(p.get(), 0));
  // Posted with 0 this time, so it is asynchronous despite its name and the dequeue below unlinks
  // it; that leaves it free to be posted again.
  ASSERT_TRUE(sync_ev.Post(p.get(), 0));
  Event copy;
  EXPECT_EQ(DequeueEvent(p.get(), &copy), &async_ev);
  EXPECT_EQ(copy.what, FourCC("Asyn"));
  EXPECT_EQ(DequeueEvent(p.get()), &sync_ev);
  // A synchronous event taken is read through the copy, under the lock.
  ASSERT_TRUE(sync_ev.Post(p.get(), 1));
  EXPECT_EQ(DequeueEvent(p.get(), &copy), &sync_ev);
  EXPECT_EQ(copy.what, FourCC("Sync"));
  EXPECT_EQ(copy.sender, sender.get());
  // This copy does carry the state, which CopyEventWords alone leaves at 0.
  EXPECT_EQ(copy.state, kEventSyncTaken);
  EXPECT_EQ(DequeueEvent(p.get()), nullptr);  // woken without its reply
  host::WaitSemaphore(sender.get()->reply_sem, 0);
}

TEST(Events, PostingToWhatIsNotALiveProcessDoesNothing) {
  Event e;
  ProcessRec stranger;
  EXPECT_FALSE(e.Post(nullptr, 0));
  EXPECT_FALSE(e.Post(&stranger, 0));
  // The body returns at once and Join waits for that, so the record can still be read but its
  // process is no longer live. The post has to be refused before anything is linked.
  ProcessRec* ended = testing::StartTestProcess(testing::UniqueName("Ended"), [](ProcessRec*) {});
  testing::Join(ended);
  EXPECT_FALSE(e.Post(ended, 0));
  EXPECT_EQ(ended->queue.load(), nullptr);
}

}  // namespace
}  // namespace mox
