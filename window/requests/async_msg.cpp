// Posting events from the window manager.
#include "window/requests/async_msg.h"

#include "runtime/processes/event.h"
#include "runtime/processes/process_events.h"
#include "runtime/processes/process_list.h"
#include "runtime/platform/window_list.h"
#include "window/events/proc_event_filters.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModWindows;
}  // namespace

// A step that finds a code but no process with that code falls through to the next. So an event
// for a window whose owner is no longer in the process list goes to the calling process. The event
// filter is asked first and can take an event away from the window's owner.
ProcessRec* AutoDestin8(int32_t what, const ObjectHeader* window_or_id) {
  if (int32_t code = FindProcEventFor(what); code != 0) {
    if (ProcessRec* p = FindProcessByCode(code)) return p;
  }
  if (WindInfo* w = FindDocWindow(window_or_id)) {
    if (ProcessRec* p = FindProcessByCode(w->owner_code)) return p;
  }
  return CurrentProcess();
}

void RoutedAsyncMsg(int32_t from_system, int32_t what, int32_t value, int32_t data1, int32_t data2,
                    ProcessRec* target) {
  Event e;
  InitObjHeader(&e, -kEventWords, kEventCode);  // a stack record: permanent
  e.what = what;
  e.value = value;
  e.data1 = data1;
  e.data2 = data2;
  // data2 has two uses here: it is always sent as a data word, and without a target it is also
  // looked up as a window id.
  if (IsNullRef(target)) target = AutoDestin8(what, WindowIdRef(data2));
  ProcessRec* sender = from_system != 0 ? SysProcess() : CurrentProcess();
  SendProcEvent(&e, target, sender, 0);
}

// Goes through the installed hook instead of calling RoutedAsyncMsg directly; the leading 0 makes
// the calling process the sender.
void PostEvent(int32_t what, int32_t value, int32_t data1, int32_t data2, ProcessRec* target) {
  Async_Msg(0, what, value, data1, data2, target);
}

void NoOpReq0() {}

void NoOpReq1(int32_t) {}

// Uses up one reference of the caller's.
void ReleaseSecond(int32_t, ObjectHeader* object) { ReleaseObj(object, MOX_HERE); }

}  // namespace mox
