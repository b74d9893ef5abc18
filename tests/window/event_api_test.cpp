/*
 * Exercises sending events between processes: synchronous sends that return the receiver's answer,
 * posted events, files passed by serial, and the lookup of an event's widget and window. An
 * answering process on its own thread plays the receiver, and the test thread, bound as the system
 * process, plays the sender. That process runs until it gets 'Done', so a test posts 'Done' before
 * joining it. The last test follows a worker's quit through its windows, their numbers and its
 * unread events.
 */
#include "window/events/event_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <semaphore>
#include <string>
#include <vector>

#include "host/display/display.h"
#include "runtime/files/file_utils.h"
#include "runtime/format/form_int.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/process_list.h"
#include "runtime/platform/window_list.h"
#include "tests/host/temp_folder.h"
#include "tests/platform/gui_test_support.h"
#include "tests/runtime/file_test_support.h"
#include "window/requests/async_msg.h"
#include "window/windows/window_numbers.h"
#include "virtual_clock_fixture.h"

namespace mox {
namespace {

using testing::Join;
using testing::StackEvent;
using testing::StartTestProcess;
using testing::TakeEvent;
using testing::UniqueName;

constexpr int32_t kDone = FourCC("Done");

// A process that answers every event until 'Done': 'Mult' with its value
// times 6, 'File' with the serial of the file it names back.
ProcessRec* StartAnswerer(FileRec** seen_file) {
  // The lambda keeps the caller's pointer, so the variable behind it must live until the process
  // is joined.
  return StartTestProcess(UniqueName("Answerer"), [seen_file](ProcessRec*) {
    StackEvent e;
    for (;;) {
      GetEvent(&e);
      if (e.what == kDone) return;
      // Changing the record is the whole answer to a 'Mult'; no reply call follows, and the loop
      // just goes back to GetEvent with the same record.
      if (e.what == FourCC("Mult")) e.value *= 6;
      if (e.what == FourCC("File")) {
        *seen_file = EventFile(&e);
        ReplyFile(&e, *seen_file);
      }
    }
  });
}

class EventApi : public testing::VirtualClockTest {
 protected:
  static ProcessRec* Sys() { return testing::BindSystemProcess(); }
};

TEST_F(EventApi, WithoutATargetSendMsgGivesBackItsValueAndSendsNothing) {
  // The value comes back unchanged, so a caller can't tell an unsent message from an answer equal
  // to its own value.
  EXPECT_EQ(SendMsg(FourCC("Mult"), 7, 1, 2, nullptr), 7);
  EXPECT_EQ(TakeEvent(Sys()).what, 0);
  SendEvent(nullptr, Sys());
  GetEvent(nullptr);
}

TEST_F(EventApi, ASynchronousSendReturnsWhatTheReceiverLeftInItsRecord) {
  FileRec* seen = nullptr;
  ProcessRec* answerer = StartAnswerer(&seen);
  // The receiver multiplies by 6, so 7 gives 42; a refused send, as further down, would give back
  // 7.
  EXPECT_EQ(SendMsg(FourCC("Mult"), 7, 0, 0, answerer), 42);
  EXPECT_EQ(SendMsg(FourCC("Mult"), -3, 0, 0, answerer), -18);
  EXPECT_EQ(SendMsg(FourCC("Mult"), 5, 0, 0, Sys()), 5);  // to oneself: refused
  PostEvent(kDone, 0, 0, 0, answerer);
  Join(answerer);
  // The record of the ended process is still passed as a target here, and 9 comes back instead of
  // 54.
  EXPECT_EQ(SendMsg(FourCC("Mult"), 9, 0, 0, answerer), 9);  // ended: refused
}

TEST_F(EventApi, AFileTravelsAsItsSerial) {
  TempFolder folder;
  FileRec* file = testing::Open(folder / "passed.txt", 2);
  ASSERT_NE(file, nullptr);
  FileRec* seen = nullptr;
  ProcessRec* answerer = StartAnswerer(&seen);
  int32_t serial = SendFileMsg(FourCC("File"), file, 0, 0, answerer);
  // The synchronous send returns only after the answerer has stored the file, so seen can be read
  // here without a lock.
  EXPECT_EQ(seen, file);
  EXPECT_EQ(serial, FileSerial(file));
  StackEvent reply;
  reply.value = serial;
  // A serial in the value field is enough to find the file again, even in an event that was never
  // sent.
  EXPECT_EQ(EventFile(&reply), file);
  EXPECT_EQ(SendFileMsg(FourCC("File"), nullptr, 0, 0, answerer), 0);  // no file: serial 0
  EXPECT_EQ(seen, nullptr);
  // Asynchronously from the calling process.
  {
    testing::IdleProcess idle("Files");
    AsyncFiMsg(FourCC("FilA"), file, 4, 5, idle.get());
    testing::TakenEvent e = TakeEvent(idle.get());
    EXPECT_EQ(e.what, FourCC("FilA"));
    EXPECT_EQ(e.value, serial);
    EXPECT_EQ(e.data1, 4);
    EXPECT_EQ(e.sender, Sys());
  }
  PostEvent(kDone, 0, 0, 0, answerer);
  Join(answerer);
  // The file is closed only after the answerer has ended, so no lookup there can race with the
  // close.
  FileClose(file);
  EXPECT_EQ(EventFile(&reply), nullptr);  // closed: the serial names nothing
  EXPECT_EQ(EventFile(nullptr), nullptr);
}

TEST_F(EventApi, EventTargetFindsTheWidgetOfMouseEventsOnly) {
  WindInfo* w = FrameWindow(FourCC("Ow40"), FourCC("w040"));
  Widgit* button = NewWidgetRec(w, nullptr, nullptr, FourCC("Butn"), nullptr, 0).Leak();
  StackEvent e;
  // The lookup needs both ids: data1 names the widget and data2 its window.
  e.data1 = button->id;
  e.data2 = w->id;
  for (const char* kind : {"2clk", "Clik", "Dout", "Drin", "Drag", "Drop"}) {
    e.what = FourCC(*reinterpret_cast<const char(*)[5]>(kind));
    EXPECT_EQ(EventTarget(&e), button) << kind;
  }
  // Both ids still fit, so the event's kind alone makes the lookup fail.
  e.what = FourCC("KeyC");
  EXPECT_EQ(EventTarget(&e), nullptr);
  e.what = FourCC("Clik");
  e.data2 = FourCC("w041");  // no such window
  EXPECT_EQ(EventTarget(&e), nullptr);
  EXPECT_EQ(EvtWindow(&e), nullptr);
  e.data2 = w->id;
  EXPECT_EQ(EvtWindow(&e), w);
  EXPECT_EQ(WindowProcess(w), nullptr);  // no process 'Ow40'
  // Leak gave up the reference to the widget, so it is deleted by hand.
  DeleteWidgit(button);
}

TEST_F(EventApi, AWorkersQuitClosesExactlyItsOwnWindows) {
  testing::RecordedLog log;
  constexpr int32_t kWorker = FourCC("Qw01");
  std::binary_semaphore go{0};
  // The semaphore holds the worker back until its windows exist and 'Ping' is in its queue; its
  // quit begins when the body returns.
  ProcessRec* worker = StartTestProcess(UniqueName("Quitter"), [&](ProcessRec*) { go.acquire(); }, kWorker);
  WindInfo* mine1 = FrameWindow(kWorker, NextWinNum(1));
  WindInfo* other = FrameWindow(FourCC("Qo02"), NextWinNum(1));
  WindInfo* mine2 = FrameWindow(kWorker, NextWinNum(1));
  EXPECT_EQ(WindowProcess(mine1), worker);
  // The bits are worked out now, because the two windows are gone after the quit and their ids
  // can't be read then.
  uint32_t bits = static_cast<uint32_t>(WinNumBit(mine1->id) | WinNumBit(mine2->id));
  PostEvent(FourCC("Ping"), 1, 2, 3, worker);  // left in its queue
  go.release();
  // The worker's closes are requests to this thread, sent while it quits.
  while (worker->code.load() != 0) host::WaitMessage(5);
  Join(worker);
  std::vector<WindInfo*> open;
  for (WindInfo* w = NextWindow(nullptr); w != nullptr; w = NextWindow(w)) open.push_back(w);
  // mine1 and mine2 are only compared as addresses from here on, never followed, since their
  // windows are closed.
  EXPECT_EQ(std::count(open.begin(), open.end(), mine1), 0);
  EXPECT_EQ(std::count(open.begin(), open.end(), mine2), 0);
  EXPECT_EQ(std::count(open.begin(), open.end(), other), 1);
  EXPECT_EQ(WinNumMask() & bits, 0u);
  // The other owner's window outlasts the quit, so the test gives its number back itself.
  FreeWinNum(other);
  std::string code = testing::Text(FormInt(kWorker));
  // The expected line holds the worker's code, the event's kind, its value and two data fields,
  // then the sender, which is the system process because this thread posted it.
  std::string flushed = "---- " + code + " " + testing::Text(FormInt(FourCC("Ping"))) + " 1, 2, 3 <" +
                        testing::Text(FormInt(kSysProcessCode)) + ">";
  EXPECT_EQ(log.LinesStartingWith("---- " + code), std::vector<std::string>{flushed});
  EXPECT_EQ(log.LinesStartingWith("--- Quit Qw01 -- ").size(), 1u);
}

}  // namespace
}  // namespace mox
