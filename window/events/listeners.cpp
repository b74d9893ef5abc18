// Event listeners and icon and font providers.
#include "window/events/listeners.h"

#include <atomic>

#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/objects/static_data.h"

namespace mox {
namespace {
// Keeps two global singly linked lists, one of listeners and one of icon and font providers, whose
// objects link themselves in from their constructors. EvtIoBdcst and IcoFontInOut handle both
// entering and leaving, and each unlinks first, so an object is in its list at most once. The
// destructors unlink too, since the lists hold plain pointers. A new provider becomes the head,
// while a new listener goes behind the existing one.
constexpr int32_t kThisModule = kModWindows;

ClassRegistration<EventBroadcast> RegEventBroadcast;
ClassRegistration<IconFontFetch> RegIconFontFetch;

constinit StaticString kEvBcastName(" EvBcast ");
constinit StaticString kIcoFntFtchName(" IcoFntFtch ");

EventBroadcast* listener_head = nullptr;
IconFontFetch* provider_head = nullptr;
std::atomic<bool> listeners_present{false};

// Marks a position found beyond the head: the listener directly behind it gives 1, returned as
// 0x80000001 and therefore negative.
constexpr int32_t kNotHead = static_cast<int32_t>(0x80000000u);

// Takes the listener out of the list; the count of the log line.
int32_t UnlinkListener(EventBroadcast* listener) {
  if (listener_head == listener) {
    listener_head = listener->next;
    return -1;
  }
  // Counts the nodes passed, so a listener that is absent from a list of three gives 3 with the
  // top bit clear.
  int32_t n = 0;
  for (EventBroadcast* p = listener_head; p != nullptr; p = p->next) {
    ++n;
    if (p->next == listener) {
      p->next = listener->next;
      return n | kNotHead;
    }
  }
  return n;
}

void UnlinkProvider(IconFontFetch* provider) {
  // Walks the links rather than the nodes, so removing the first provider needs no separate case:
  // link then points at provider_head itself.
  for (IconFontFetch** link = &provider_head; *link != nullptr; link = &(*link)->next) {
    if (*link == provider) {
      *link = provider->next;
      return;
    }
  }
}

}  // namespace

constinit const ClassBlock kEventBroadcastBlock{&kRootClassBlock};
constinit const ClassBlock kIconFontFetchBlock{&kRootClassBlock};

EventBroadcast::EventBroadcast() {
  BecomeClass(kEventBroadcastWords, kEventBroadcastCode, &kEventBroadcastBlock);
  // The object is still only an EventBroadcast while this constructor runs, so the log line gets "
  // EvBcast " from Name even when a subclass overrides it.
  EvtIoBdcst(1, this);
}

// The list does not count its links: a destroyed listener must not stay in it.
EventBroadcast::~EventBroadcast() {
  // Calls the unlink step directly, so nothing is logged here. After an earlier Unregister the
  // search finds no match and the list stays as it is.
  UnlinkListener(this);
  next = nullptr;
}

Ref<Str> EventBroadcast::Name() { return kEvBcastName.ref(); }
void EventBroadcast::Often(int32_t, int32_t, int32_t) {}
int32_t EventBroadcast::HandleEvent(Ref<Event> event) {
  event.Reset(MOX_HERE);
  return 0;
}
void EventBroadcast::Unregister() { EvtIoBdcst(0, this); }
void EventBroadcast::Register() { EvtIoBdcst(1, this); }

IconFontFetch::IconFontFetch() {
  BecomeClass(kIconFontFetchWords, kIconFontFetchCode, &kIconFontFetchBlock);
  IcoFontInOut(1, this);
}

IconFontFetch::~IconFontFetch() {
  UnlinkProvider(this);
  next = nullptr;
}

Ref<Str> IconFontFetch::Name() { return kIcoFntFtchName.ref(); }
Ref<ObjectHeader> IconFontFetch::FetchIcon(int32_t) { return nullptr; }
Ref<ObjectHeader> IconFontFetch::FetchFont(int32_t) { return nullptr; }
void IconFontFetch::Unregister() { IcoFontInOut(0, this); }

void EvtIoBdcst(int32_t flag, EventBroadcast* listener) {
  Checkpoints cp("EvtIoBdcst", MOX_HERE);
  if (IsNullRef(listener)) return;
  int32_t count = UnlinkListener(listener);
  if (DebugLogOpen()) {
    LogLine line(flag != 0 ? "++" : "--");
    line.Text("EvtBrdI/O -").Text(listener->Name());
    // The listener is already out and not yet back in, so the head named here is the one that
    // remains without it.
    if (listener_head != nullptr) {
      line.Text(" =").Text(listener_head->Name());
    } else {
      line.Text(" ");
    }
    line.Int(count).Write();
  }
  listener->next = nullptr;
  if (flag == 0) return;
  listeners_present.store(true);
  if (listener_head != nullptr) {
    // With A and B in the list, registering C gives A, C, B. Registering A again makes B the head
    // and puts A behind it.
    listener->next = listener_head->next;
    listener_head->next = listener;
  } else {
    listener_head = listener;
  }
}

void IcoFontInOut(int32_t flag, IconFontFetch* provider) {
  Checkpoints cp("IcoFontInOut", MOX_HERE);
  if (IsNullRef(provider)) return;
  if (DebugLogOpen()) LogLine(flag != 0 ? "++IcoFontI/O" : "--IcoFontI/O").Write();
  UnlinkProvider(provider);
  provider->next = nullptr;
  if (flag == 0) return;
  provider->next = provider_head;
  provider_head = provider;
}

EventBroadcast* ListenerHead() { return listener_head; }
IconFontFetch* ProviderHead() { return provider_head; }
bool ListenersPresent() { return listeners_present.load(); }

}  // namespace mox
