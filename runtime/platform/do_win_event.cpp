#include "runtime/platform/do_win_event.h"

#include <array>
#include <atomic>

#include "host/display/messages.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/processes/named_locks.h"
#include "runtime/platform/alert.h"
#include "runtime/platform/ask_text.h"
#include "runtime/platform/gooy.h"
#include "runtime/platform/gui_lock_wait.h"
#include "runtime/platform/gui_slots.h"
#include "runtime/platform/modifier_keys.h"

namespace mox {
namespace {

constexpr int32_t kThisModule = kModRuntime;
constexpr int32_t kFirst = static_cast<int32_t>(host::kFirstGuiRequest);
constexpr int32_t kLast = static_cast<int32_t>(host::kLastGuiRequest);
constexpr size_t kRequests = static_cast<size_t>(kLast - kFirst + 1);

// 2075: Gooy repeats it while a popup waits for its choice, only so that it
// waits until the GUI thread has gone round once more.
void PopupWait(int32_t, Event*) {}

// 2076 'MsBx': GooText = the message; value = the alert kind; data2 = the
// buttons. The text is taken and the lock let go before the box is shown.
void AlertRequest(int32_t, Event* record) {
  Ref<Str> text = TakeGooText();
  ReleaseLock(NamedLock::kGooLok);
  record->value = Alert(std::move(text), record->value, record->data2);
}

// 2077 'AsTx': GooText = the default's first line, LF, the prompt; data2 =
// the flags with bit 31 set. The dialog lets the requester's lock go once it
// has read its texts; the answer goes back in GooText under the lock again,
// for the requester to take.
void AskTextRequest(int32_t, Event* record) {
  QuestionParts parts = SplitQuestion(TakeGooText());
  Ref<Str> answer = AskText(std::move(parts.prompt), std::move(parts.default_text), record->data2);
  TakeLockDispatching(NamedLock::kGooLok);
  SetGooText(std::move(answer));
}

GuiRequestFn BuiltIn(int32_t request) {
  switch (request) {
    case kRequestPopupWait: return &PopupWait;
    case kRequestAlert: return &AlertRequest;
    case kRequestAskText: return &AskTextRequest;
    default: return nullptr;
  }
}

struct RequestTable {
  RequestTable() {
    for (size_t i = 0; i < kRequests; ++i) entries[i].store(BuiltIn(kFirst + static_cast<int32_t>(i)));
  }
  std::array<std::atomic<GuiRequestFn>, kRequests> entries;
};

std::array<std::atomic<GuiRequestFn>, kRequests>& Table() {
  static RequestTable table;
  return table.entries;
}

std::atomic<Event*> pending_popup{nullptr};

}  // namespace

int32_t Do_WinEvent(int32_t request, Event* record) {
  Checkpoints cp("Do_WinEvent", MOX_HERE);
  if (IsNullRef(record) || request < kFirst || request > kLast) return 0;
  if (ModifiersStale()) ReadModifierKeys();
  cp.At(MOX_HERE);
  // Only a request with an entry is marked taken: a requester that filled
  // the slots and holds " GooLok" must get them back when nobody ran.
  GuiRequestFn run = Table()[static_cast<size_t>(request - kFirst)].load();
  if (run == nullptr) return 0;
  record->state = kEventSyncTaken;
  run(request, record);
  return 0;
}

bool SetGuiRequestHandler(int32_t request, GuiRequestFn handler) {
  if (request < kFirst || request > kLast) return false;
  Table()[static_cast<size_t>(request - kFirst)].store(handler != nullptr ? handler : BuiltIn(request));
  return true;
}

Event* PendingPopup() { return pending_popup.load(); }
void SetPendingPopup(Event* record) { pending_popup.store(record); }

}  // namespace mox
