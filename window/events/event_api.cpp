// What a process calls to wait for its next event.
#include "window/events/event_api.h"

#include "runtime/trace/checkpoints.h"
#include "runtime/files/file_utils.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/process_events.h"
#include "runtime/processes/process_list.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_manager_hooks.h"
#include "window/requests/async_msg.h"
#include "window/widgets/widget_find.h"

namespace mox {
namespace {
// Carries events between the calling process and the queues, and turns the file, window and widget
// numbers inside an event back into records. SendFileMsg builds on SendMsg and SendMsg on
// SendEvent, which picks a target when it is given none; AsyncFiMsg goes through Async_Msg
// instead. Nothing is kept between calls: all state is in the caller's record.
constexpr int32_t kThisModule = kModWindows;

int32_t SerialOf(const FileRec* file) { return FileSerial(AsOpenFile(file)); }

bool IsMouseKind(int32_t what) {
  for (int32_t k : {FourCC("2clk"), FourCC("Clik"), FourCC("Dout"), FourCC("Drin"), FourCC("Drag"), FourCC("Drop")}) {
    if (what == k) return true;
  }
  return false;
}

}  // namespace

void GetEvent(Event* record) {
  Checkpoints cp("GetEvent", MOX_HERE);
  if (IsNullRef(record)) return;
  NextEvent(record, nullptr);
}

void SendEvent(Event* record, ProcessRec* target) {
  Checkpoints cp("SendEvent", MOX_HERE);
  if (IsNullRef(record)) return;
  // data2 is read as a window id here, so it takes part in the routing even when the event means
  // something else by it.
  if (IsNullRef(target)) target = AutoDestin8(record->what, WindowIdRef(record->data2));
  SendProcEvent(record, target, CurrentProcess(), 1);
}

int32_t SendMsg(int32_t what, int32_t value, int32_t data1, int32_t data2, ProcessRec* target) {
  Checkpoints cp("SendMsg", MOX_HERE);
  // This test must come before SendEvent, which would route a null target through AutoDestin8
  // instead of sending nothing.
  if (IsNullRef(target)) return value;
  Event e;
  InitObjHeader(&e, -kEventWords, kEventCode);  // a stack record: permanent
  e.what = what;
  e.value = value;
  e.data1 = data1;
  e.data2 = data2;
  // The reply is copied into e while this call waits, so e.value afterwards is the answer, or
  // still the value sent if the send was refused.
  SendEvent(&e, target);
  return e.value;
}

int32_t SendFileMsg(int32_t what, const FileRec* file, int32_t data1, int32_t data2, ProcessRec* target) {
  return SendMsg(what, SerialOf(file), data1, data2, target);
}

void AsyncFiMsg(int32_t what, const FileRec* file, int32_t data1, int32_t data2, ProcessRec* target) {
  Async_Msg(0, what, SerialOf(file), data1, data2, target);
}

void ReplyFile(Event* record, const FileRec* file) {
  if (IsNullRef(record)) return;
  record->value = SerialOf(file);
}

FileRec* EventFile(const Event* record) { return IsNullRef(record) ? nullptr : FileBySerial(record->value); }

WindInfo* EvtWindow(const Event* record) {
  return IsNullRef(record) ? nullptr : FindDocWindow(WindowIdRef(record->data2));
}

Widgit* EventTarget(const Event* record) {
  // Only the mouse kinds carry a widget id in data1; for another kind the lookup could hit an
  // unrelated widget.
  if (IsNullRef(record) || !IsMouseKind(record->what)) return nullptr;
  return FindThisWgt(record->data1, nullptr, EvtWindow(record));
}

ProcessRec* WindowProcess(const WindInfo* window) {
  return IsNullRef(window) ? nullptr : FindProcessByCode(window->owner_code);
}

}  // namespace mox
