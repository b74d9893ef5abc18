#include "window/events/proc_event_filters.h"

#include <gtest/gtest.h>

#include "runtime/processes/process_list.h"
#include "window/requests/async_msg.h"
#include "widgets_fixture.h"

namespace mox {
namespace {

using testing::S;

// A filter that counts the events it handles in place.
class Counting : public ProcEvent {
 public:
  int32_t HandleOwnEvent(int32_t index, Ref<Event>) override {
    handled.push_back(index);
    return 7;
  }
  std::vector<int32_t> handled;
};

// A permanent stack event, handed over as a reference.
struct StackEvent : Event {
  explicit StackEvent(int32_t code) {
    InitObjHeader(this, -kEventWords, kEventCode);
    what = code;
    value = 5;
  }
  Ref<Event> ref() { return Ref<Event>::Retain(this); }
};

class ProcEvents : public testing::WidgetsTest {};

TEST_F(ProcEvents, CodesFromTextWithOrWithoutSeparators) {
  const struct {
    const char* text;
    int32_t clik, draw;
  } cases[] = {{" Clik Draw", 0, 1}, {"ClikDraw", 0, 1}, {",Draw,Clik", 1, 0}, {"DrawClik", 1, 0}};
  for (const auto& c : cases) {
    ProcEvent filter;
    filter.KnowTheseEvts(S(c.text));
    EXPECT_EQ(filter.EventIndex(FourCC("Clik")), c.clik) << c.text;
    EXPECT_EQ(filter.EventIndex(FourCC("Draw")), c.draw) << c.text;
    EXPECT_EQ(filter.EventIndex(FourCC("Quit")), -1) << c.text;
    EXPECT_EQ(filter.EventIndex(0), -1) << c.text;
    filter.Unregister();
  }
  ProcEvent filter;
  filter.KnowTheseEvts(S("Ab"));  // a short group, padded with zero bytes
  EXPECT_EQ(filter.EventIndex(0x41620000), 0);
  filter.KnowTheseEvts(S("\tQuit"));  // a control character first: nothing changes
  EXPECT_EQ(filter.EventIndex(0x41620000), 0);
  EXPECT_EQ(filter.EventIndex(FourCC("Quit")), -1);
  filter.KnowTheseEvts(nullptr);
  EXPECT_EQ(filter.EventIndex(0x41620000), 0);
  EXPECT_EQ(testing::Text(filter.Name()), " ProcEvt ");
  EXPECT_EQ(filter.OwnerCode(), ProcessCode(CurrentProcess()));
  filter.Unregister();
  EXPECT_EQ(filter.codes, nullptr);
  EXPECT_EQ(ListenerHead(), nullptr);
}

TEST_F(ProcEvents, AcceptedEventsAreHandledOnTheOwnersThread) {
  Counting filter;
  StackEvent click(FourCC("Clik")), draw(FourCC("Draw"));
  testing::Worker worker;
  worker.Run([&] {  // the filter moves to the process that sets its codes
    filter.KnowTheseEvts(S("Clik"));
    return 0;
  });
  EXPECT_EQ(filter.owner, worker.get());
  // Here, off the owner's thread, an accepted event is posted to the owner.
  EXPECT_EQ(filter.HandleEvent(click.ref()), 1);
  testing::QueuedEvent e = testing::NextQueued(worker.get());
  EXPECT_EQ(e.what, FourCC("Clik"));
  EXPECT_EQ(e.value, 5);
  EXPECT_EQ(filter.HandleEvent(draw.ref()), 0);
  EXPECT_EQ(worker.Run([&] { return filter.HandleEvent(click.ref()); }), 7);  // in place
  EXPECT_EQ(filter.handled, (std::vector<int32_t>{0}));
  EXPECT_EQ(filter.HandleEvent(nullptr), 0);
  filter.Unregister();
}

TEST_F(ProcEvents, EventsWithoutATargetGoToTheFirstFilterThatAcceptsThem) {
  testing::OwnerProcess first(FourCC("Fi02"));
  testing::OwnerProcess second(FourCC("Fi03"));
  ProcEvent a;
  ProcEvent b;
  a.owner = first.get();
  a.datum = first.code();
  b.owner = second.get();
  b.datum = second.code();
  a.KnowTheseEvts(S(" Zoom Pane"));
  b.KnowTheseEvts(S(" Pane"));
  // Setting codes moved both to this process; give them back to their owners.
  a.owner = first.get();
  a.datum = first.code();
  b.owner = second.get();
  b.datum = second.code();
  EXPECT_EQ(FindProcEventFor(FourCC("Zoom")), first.code());
  EXPECT_EQ(FindProcEventFor(FourCC("Pane")), first.code());  // a was registered first: it heads the list
  EXPECT_EQ(FindProcEventFor(FourCC("None")), 0);
  EXPECT_EQ(AutoDestin8(FourCC("Zoom"), nullptr), first.get());
  PostEvent(FourCC("Zoom"), 1, 2, 3, nullptr);
  EXPECT_EQ(testing::NextQueued(first.get()).what, FourCC("Zoom"));
  a.Unregister();
  EXPECT_EQ(FindProcEventFor(FourCC("Pane")), second.code());
  b.Unregister();
  EXPECT_EQ(FindProcEventFor(FourCC("Pane")), 0);
  EXPECT_GE(ProcEventCount(), 2);
}

}  // namespace
}  // namespace mox
