// The poll of every loop (CalledOften) and the status line (ShowMyMsg).
#include <utility>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/alert_codes.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/io_ring.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/compile/poll_hooks.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "grammar_lib/compile/status_hook.h"
#include "host/system/clock.h"
#include "runtime/hooks/alert_hook.h"
#include "runtime/format/clock_values.h"
#include "runtime/processes/event.h"
#include "runtime/format/form_date_time.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/process_events.h"
#include "runtime/objects/static_data.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

constexpr int32_t kBlankKind = FourCC("    ");
constexpr int32_t kCancelKeys = 8 | 32;  // the application key and Escape
constexpr int64_t kPollGap = 99;
constexpr int32_t kClockPollMask = 15;
constexpr int64_t kStatusGap = 999;
constexpr int32_t kIdlePolls = 9999;
constexpr int32_t kTimeOfDay = 1;

constinit StaticString kCancelQuestion("Cancel compile?");
constinit StaticString kUserKilled("User killed");

// The record the poll takes the compile process's events into (a class
// object, made once and kept for the run).
Event* PollRecord() {
  static Event* record = NewEventRec().Leak();
  return record;
}

void HandOnEvent() {
  Event* record = PollRecord();
  if (record == nullptr) return;
  record->what = kBlankKind;
  record->sender = nullptr;
  NextEvent(record, nullptr);
  if (record->what != kBlankKind) PollAutoEvent(record);
}

}  // namespace

int32_t PollCount = 0;
int32_t PollTotal = 0;
int64_t NextPollTime = 0;
int32_t LastSystemState = 0;

void CalledOften() {
  if (AbortCount > 0) return;
  LastSystemState = PollSystemState();
  PollCount = WrapAdd(PollCount, 1);
  PollTotal = WrapAdd(PollTotal, 1);
  if ((PollTotal & 0xFF) == 0) {
    PreMoCheckPoint(WrapAdd(WrapAdd(PreMoBase, PollTotal >> 8), 0x20000000));
  }
  // Polls come microseconds apart: on the real clock every 16th one reads it, far inside the
  // shortest gap; the virtual clock moves only when it is moved, so every poll reads that one.
  if (NextPollTime != 0 && (PollTotal & kClockPollMask) != 0 && !host::VirtualClockActive()) return;
  int64_t now = host::MonotonicMillis();
  if (NextPollTime != 0 && now < NextPollTime) return;
  NextPollTime = now + kPollGap;
  if (PendingStatus && StatusDueTime != 0 && now > StatusDueTime) {
    StatusDueTime = now + kStatusGap;
    ShowMyMsg(std::move(PendingStatus), 0);
  }
  PollBusyCursor();
  if ((LastSystemState & kCancelKeys) == kCancelKeys) {
    Beep();
    if (ShowAlert(kCancelQuestion.ref(), kQuestionAlert, kOkCancelButtons) == kAnswerCancel) {
      ConfirmCancel();
      return;
    }
  }
  HandOnEvent();
  if (PollCount >= kIdlePolls) {
    sWriteText(" .");
    IoRingPut('.');
  }
}

void ConfirmCancel() {
  AbortCount = WrapAdd(AbortCount, 1);
  DeferAbortWith(kUserKilled.ref());
}

void ShowMyMsg(Ref<Str> text, int32_t seconds) {
  if (seconds == 0) seconds = NowSeconds();
  StatusLine(text.Share());
  sWriteLn();
  sWriteC('{');
  sWriteS(std::move(text));
  sWriteC(' ');
  sWriteS(FormDateTime(seconds, kTimeOfDay));
  sWriteC('}');
  sWriteLn();
}

}  // namespace mox
