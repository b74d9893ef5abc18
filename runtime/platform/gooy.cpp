#include "runtime/platform/gooy.h"

#include "host/display/display.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/processes/event.h"
#include "runtime/format/form_int.h"
#include "runtime/format/log_time.h"
#include "runtime/processes/process_list.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_concat.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/request_log.h"

namespace mox {
namespace {

constexpr int32_t kThisModule = kModRuntime;

// The record of the posted request 2133, shared by every post: the GUI side
// reads it when the message arrives, so two posts before that both see the
// second's words.
Event& PostedRecord() {
  static Event record;
  return record;
}

// A permanent record of 9 zeroed data words (an Event on the stack or in
// static data).
void MakePermanentRecord(Event* record) {
  InitObjHeader(record, -kEventWords, kEventCode);
  record->what = record->value = record->data1 = record->data2 = record->state = 0;
  record->sender = nullptr;
  record->next = nullptr;
}

Ref<Str> Text(const char* text) { return MakeStr(text, 0, 0); }

Ref<Str> SenderCode(const Event& record) { return CodeToStr(ProcessCode(record.sender)); }

// "-->Gooy " sender " " request ", '" what "' " value " " data1 " " data2, time stamp.
void LogRequest(int32_t request, const Event& record) {
  Ref<Str> line = StrCat(0, Text("-->Gooy "), SenderCode(record));
  line = CatNum(StrCatText(0, std::move(line), " "), request, Text(", '"));
  line = StrCatText(0, StrCat(0, std::move(line), CodeToStr(record.what)), "' ");
  line = CatFormInt(std::move(line), record.value, Text(" "));
  line = CatFormInt(std::move(line), record.data1, Text(" "));
  line = CatFormInt(std::move(line), record.data2, LogTimeStamp());
  WriteDebugLog(std::move(line));
}

// "<--Goox " sender " " answer, time stamp.
void LogAnswer(const Event& record, int32_t answer) {
  Ref<Str> line = StrCatText(0, StrCat(0, Text("<--Goox "), SenderCode(record)), " ");
  WriteDebugLog(CatFormInt(std::move(line), answer, LogTimeStamp()));
}

// Runs the request on the GUI thread: directly there, else by a send to the
// main window, which returns once the GUI thread has run it. True when the
// executor took the record.
bool Deliver(int32_t request, Event* record) {
  record->state = kEventSyncNew;
  if (OnGuiThread()) {
    Do_WinEvent(request, record);
  } else {
    host::SendMessage(MainWindowHandle(), static_cast<uint32_t>(request), 0, reinterpret_cast<host::LParam>(record));
  }
  return record->state != kEventSyncNew;
}

// A popup request keeps the GUI thread turning until its choice is in. A
// worker repeats 2075, each send returning once the GUI thread got round to
// it, and between two sends waits for the GUI thread's next round (a tick at
// the latest), since only a round can bring the choice; the GUI thread itself
// runs its message loop meanwhile. The choice is in once the record is no
// longer the pending popup: the GUI side writes the answer before it lets the
// record go, and the worker reads it only then. The waiting requests carry a
// record of their own, so the popup's record is the GUI side's meanwhile.
void AwaitPopupChoice(Event* record) {
  auto waiting = [record] { return PendingPopup() == record; };
  if (OnGuiThread()) {
    host::RunModalLoop([&] { return !waiting(); });
    return;
  }
  constexpr int32_t kRoundWaitMs = 100;  // the tick's period
  Event wait;
  MakePermanentRecord(&wait);
  wait.sender = record->sender;
  for (;;) {
    uint64_t round = host::GuiRounds();
    if (!waiting() || !Deliver(kRequestPopupWait, &wait)) return;
    if (!waiting()) return;
    host::AwaitGuiRound(round, kRoundWaitMs);
  }
}

}  // namespace

bool OnGuiThread() { return IsGuiThread() != 0 || host::IsDisplayThread(); }

int32_t Gooy(int32_t request, int32_t what, int32_t value, int32_t data1, int32_t data2, bool* handled) {
  Checkpoints cp("Gooy", MOX_HERE);
  Event record;
  MakePermanentRecord(&record);
  record.what = what;
  record.value = value;
  record.data1 = data1;
  record.data2 = data2;
  record.sender = CurrentProcess();
  const bool logging = DebugLogOpen() && RequestLogSwitch();
  if (logging) LogRequest(request, record);
  cp.At(MOX_HERE);
  if (request == kRequestPickDrag) {
    Event& posted = PostedRecord();
    MakePermanentRecord(&posted);
    CopyEventWords(&posted, &record);
    bool sent = host::PostMessage(MainWindowHandle(), static_cast<uint32_t>(request), 0,
                                  reinterpret_cast<host::LParam>(&posted));
    if (handled != nullptr) *handled = sent;
    return 0;
  }
  bool taken = Deliver(request, &record);
  if (taken && request == kRequestPopup) AwaitPopupChoice(&record);
  if (handled != nullptr) *handled = taken;
  cp.At(MOX_HERE);
  if (logging) LogAnswer(record, record.value);
  return record.value;
}

}  // namespace mox
