/*
 * Checks two program-wide linked lists, of event listeners and of icon and font providers, whose
 * objects join when made and leave when unregistered or destroyed. A new listener goes right
 * behind the head, while a new provider becomes the head. Helpers walk the lists into vectors so
 * that the order can be compared, and a recorded log shows what each change reported. A test has
 * to empty both lists before it ends, which the fixture checks.
 */
#include "window/events/listeners.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/format/form_int.h"
#include "runtime/objects/int32.h"
#include "tests/platform/gui_test_support.h"

namespace mox {
namespace {

using testing::RecordedLog;

// A listener with a name of its own.
class Named : public EventBroadcast {
 public:
  explicit Named(const char* name) : name_(name) {}
  Ref<Str> Name() override { return MakeStr(name_, 0, 0); }

 private:
  const char* name_;
};

std::vector<EventBroadcast*> Listeners() {
  std::vector<EventBroadcast*> out;
  // Stops after ten entries, so a cycle fails the comparison instead of hanging the test.
  for (EventBroadcast* l = ListenerHead(); l != nullptr && out.size() < 10; l = l->next) out.push_back(l);
  return out;
}

std::vector<IconFontFetch*> Providers() {
  std::vector<IconFontFetch*> out;
  for (IconFontFetch* p = ProviderHead(); p != nullptr && out.size() < 10; p = p->next) out.push_back(p);
  return out;
}

class ListenerLists : public ::testing::Test {
 protected:
  void TearDown() override {
    // A listener left behind would stay at the head and change the order the next test sees.
    EXPECT_EQ(ListenerHead(), nullptr);
    EXPECT_EQ(ProviderHead(), nullptr);
  }
};

TEST_F(ListenerLists, AListenerRegistersWhenMadeAndGoesSecond) {
  auto* l1 = new Named("L1");
  auto* l2 = new Named("L2");
  auto* l3 = new Named("L3");
  // L1 found an empty list and became the head; L2 went behind it, then L3 between the two.
  EXPECT_EQ(Listeners(), (std::vector<EventBroadcast*>{l1, l3, l2}));
  EXPECT_TRUE(ListenersPresent());
  l2->Register();  // registering again moves it right after the head
  EXPECT_EQ(Listeners(), (std::vector<EventBroadcast*>{l1, l2, l3}));
  l1->Unregister();
  EXPECT_EQ(Listeners(), (std::vector<EventBroadcast*>{l2, l3}));
  delete l3;  // a destroyed listener leaves the list
  EXPECT_EQ(Listeners(), (std::vector<EventBroadcast*>{l2}));
  delete l1;
  delete l2;
  EXPECT_TRUE(ListenersPresent());  // never cleared
}

TEST_F(ListenerLists, RegistrationLogsTheNamesAndTheCount) {
  // Has to exist before the listeners, since making one already writes a line.
  RecordedLog log;
  // The line for A has no head to name and a count of 0. B and C find A at the head, with 1 and
  // then 2 listeners already in the list.
  auto* a = new Named("A");
  auto* b = new Named("B");
  auto* c = new Named("C");
  b->Unregister();  // found second: position 2 after the head in A, C, B
  b->Unregister();  // not in the list: its length
  a->Unregister();  // the head
  // Deleting C takes it off the list without a line of its own: the three lines expected below
  // belong to the three Unregister calls.
  delete c;
  // A listener registers while it is still a plain EventBroadcast.
  EXPECT_EQ(log.LinesStartingWith("++EvtBrdI/O"),
            (std::vector<std::string>{"++EvtBrdI/O - EvBcast  0", "++EvtBrdI/O - EvBcast  =A1",
                                      "++EvtBrdI/O - EvBcast  =A2"}));
  // The top bit marks an entry found behind the head, the low bits its position. An absent one
  // logs the plain length, 2, and the head logs -1 after the name of the new head, C.
  std::string found_second = testing::Text(FormInt(static_cast<int32_t>(0x80000002u)));
  EXPECT_EQ(log.LinesStartingWith("--EvtBrdI/O"),
            (std::vector<std::string>{"--EvtBrdI/O -B =A" + found_second, "--EvtBrdI/O -B =A2",
                                      "--EvtBrdI/O -A =C-1"}));
  delete a;
  delete b;
}

TEST_F(ListenerLists, AListenerWithoutASubclassHandlesNothing) {
  RecordedLog log;
  EventBroadcast* plain = NewClassObj<EventBroadcast>();
  EXPECT_EQ(plain->Kind(), kEventBroadcastCode);
  EXPECT_EQ(static_cast<int32_t>(plain->nwords), kEventBroadcastWords);
  EXPECT_TRUE(IsA(plain, &kEventBroadcastBlock));
  EXPECT_EQ(testing::Text(plain->Name()), " EvBcast ");
  Ref<Event> e = NewEventRec();
  // The event is moved into the call, so this pointer is the only way to see that HandleEvent
  // dropped the reference although it handled nothing.
  Event* raw = e.get();
  EXPECT_EQ(plain->HandleEvent(std::move(e)), 0);
  EXPECT_EQ(raw->CountByte(), 0u);  // released (a class object stays allocated)
  plain->Often(1, 2, 3);
  log.Clear();
  plain->Unregister();
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"--EvtBrdI/O - EvBcast  -1"});  // only the unregistration
  TypedDeleter<EventBroadcast>(plain);
  TypedDeleter<Event>(raw);
}

TEST_F(ListenerLists, ProvidersGoFirstAndTwiceMakesNoCycle) {
  RecordedLog log;
  IconFontFetch* p1 = NewClassObj<IconFontFetch>();
  IconFontFetch* p2 = NewClassObj<IconFontFetch>();
  EXPECT_EQ(Providers(), (std::vector<IconFontFetch*>{p2, p1}));
  // Linking p1 in front of itself without unlinking it would make it its own successor, and a walk
  // would never end.
  IcoFontInOut(1, p1);  // again: unlinked first, then the head
  IcoFontInOut(1, p1);
  EXPECT_EQ(Providers(), (std::vector<IconFontFetch*>{p1, p2}));
  EXPECT_EQ(p1->FetchIcon(FourCC("Tcan")).get(), nullptr);
  EXPECT_EQ(p1->FetchFont(1).get(), nullptr);
  EXPECT_EQ(testing::Text(p1->Name()), " IcoFntFtch ");
  p2->Unregister();
  p2->Unregister();  // absent: nothing changes
  EXPECT_EQ(Providers(), (std::vector<IconFontFetch*>{p1}));
  // Two lines come from making the providers and two from the repeated calls. Both Unregister
  // calls of p2 log as well, though the second finds nothing.
  EXPECT_EQ(log.LinesStartingWith("++IcoFontI/O").size(), 4u);
  EXPECT_EQ(log.LinesStartingWith("--IcoFontI/O").size(), 2u);
  TypedDeleter<IconFontFetch>(p1);  // leaves the list
  TypedDeleter<IconFontFetch>(p2);
  // Null is accepted by both functions; the fixture then finds both lists still empty.
  IcoFontInOut(1, nullptr);
  EvtIoBdcst(1, nullptr);
}

}  // namespace
}  // namespace mox
