// Process event filters.
#include "window/events/proc_event_filters.h"

#include <atomic>
#include <utility>

#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/processes/process_list.h"
#include "runtime/objects/static_data.h"
#include "runtime/text/text_splice.h"
#include "window/requests/async_msg.h"
#include "window/state/system_values.h"

namespace mox {
namespace {
// Ties a set of event codes to one process and brings matching events to it. KnowTheseEvts packs
// the codes into an array that EventIndex searches. HandleEvent uses the index to refuse an event,
// handle it in place or post it to the owner, and FindProcEventFor runs the same search along the
// listener list to name an owner for a code.
constexpr int32_t kThisModule = kModWindows;

ClassRegistration<ProcEvent> RegProcEvent;

constinit StaticString kProcEvtName(" ProcEvt ");

std::atomic<int32_t> made{0};

// Clears the field as it releases, so the destructor does not release the same array again after
// Unregister.
void ReleaseCodes(IntArray*& codes) { ReleaseObj(std::exchange(codes, nullptr), MOX_HERE); }

}  // namespace

constinit const ClassBlock kProcEventBlock{&kEventBroadcastBlock};

ProcEvent::ProcEvent() {
  BecomeClass(kProcEventWords, kProcEventCode, &kProcEventBlock);
  owner = CurrentProcess();
  // owner and datum must name the same process: delivery uses owner, while OwnerCode and the
  // routing answer use datum. KnowTheseEvts sets them together as well.
  datum = ProcessCode(owner);
  made.fetch_add(1);
}

ProcEvent::~ProcEvent() { ReleaseCodes(codes); }

Ref<Str> ProcEvent::Name() { return kProcEvtName.ref(); }

int32_t ProcEvent::HandleEvent(Ref<Event> event) {
  Checkpoints cp("ProcEv/HndlEvt", MOX_HERE);
  if (!event) return 0;
  int32_t i = EventIndex(event->what);
  if (i >= 0 && !SysFlagSet(kFlagQuietEvents) && DebugLogOpen()) {
    LogLine("% ProcEv/HndlEvt").Int(OwnerCode()).Text(" ").Int(event->what).Text(" = ").Int(i).Write();
  }
  if (i < 0 || owner == nullptr) return 0;
  if (CurrentProcess() == owner) return HandleOwnEvent(i, std::move(event));
  // Only the four words travel on, not the event object. The 1 says the event was passed along;
  // the owner's own answer is not known here.
  PostEvent(event->what, event->value, event->data1, event->data2, owner);
  return 1;
}

void ProcEvent::Unregister() {
  ReleaseCodes(codes);
  EvtIoBdcst(0, this);
}

int32_t ProcEvent::HandleOwnEvent(int32_t, Ref<Event>) { return 0; }

int32_t ProcEvent::EventIndex(int32_t code) {
  if (codes == nullptr) return -1;
  const int32_t* words = codes->Data();
  for (int32_t i = 0; i < static_cast<int32_t>(codes->nwords) && words[i] != 0; ++i) {
    if (words[i] == code) return i;
  }
  return -1;
}

void ProcEvent::KnowTheseEvts(Ref<Str> text) {
  Checkpoints cp("KnowTheseEvts", MOX_HERE);
  if (!text || text->Length() == 0) return;
  auto first = static_cast<unsigned char>(text->Chars()[0]);
  if (first < 32) return;
  if (first < '0') {
    char separator[2] = {static_cast<char>(first), 0};
    // "/Clik/Drag" becomes "ClikDrag", which packs into two codes.
    text = ReplacAll(nullptr, MakeStr(separator, 1, 0), std::move(text));
  }
  int32_t length = text ? text->Length() : 0;
  // Leaves at least one word after the last group as the end mark: 6 characters fill two of three
  // words, 8 fill two of four. The packing below ORs bytes in, so it relies on the words starting
  // at zero.
  auto* array = static_cast<IntArray*>(NewObj(length / 4 + 2, kKindWords, 0));
  if (array == nullptr) return;
  const char* chars = length > 0 ? text->Chars() : "";
  for (int32_t i = 0; i < length; ++i) {
    auto byte = static_cast<uint32_t>(static_cast<unsigned char>(chars[i]));
    uint32_t& word = reinterpret_cast<uint32_t&>(array->Data()[i / 4]);
    // The first character lands in the top byte: "Clik" gives 0x436C696B, and a short "Ab" gives
    // 0x41620000.
    word |= byte << (8 * (3 - i % 4));
  }
  // The old codes go only once the new array is filled, so a failed allocation leaves the filter
  // unchanged.
  ReleaseCodes(codes);
  codes = array;
  owner = CurrentProcess();
  datum = ProcessCode(owner);
}

int32_t ProcEventCount() { return made.load(); }

int32_t FindProcEventFor(int32_t code) {
  for (EventBroadcast* l = ListenerHead(); l != nullptr; l = l->next) {
    // The list also holds other kinds of listener; the cast below is valid only after this test.
    if (!IsA(l, &kProcEventBlock)) continue;
    auto* filter = static_cast<ProcEvent*>(l);
    if (filter->EventIndex(code) >= 0) return filter->OwnerCode();
  }
  return 0;
}

}  // namespace mox
