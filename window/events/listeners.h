// Event listeners and icon and font providers: the two global lists through
// which other parts of the program hook into the window manager without
// being known to it. A listener or provider enters its list when it is
// constructed and leaves it through its Unregister operation. The lists have
// no lock: listeners register on the thread that constructs them.
#pragma once

#include <cstdint>

#include "runtime/objects/class_registry.h"
#include "runtime/processes/event.h"
#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kEventBroadcastCode = 29;
constexpr int32_t kIconFontFetchCode = 30;
constexpr int32_t kEventBroadcastWords = 5;
constexpr int32_t kIconFontFetchWords = 3;

extern const ClassBlock kEventBroadcastBlock;
extern const ClassBlock kIconFontFetchBlock;

// A listener: sees every synthesized event first and, with `wants_often`
// set, is called periodically.
class EventBroadcast : public BaseObject {
 public:
  EventBroadcast();     // registers the listener (EvtIoBdcst with 1)
  ~EventBroadcast() override;  // takes it out of the list

  virtual Ref<Str> Name();                                // slot 2: " EvBcast "
  virtual void Often(int32_t point_or_time, int32_t state, int32_t datum);  // slot 3: nothing
  virtual int32_t HandleEvent(Ref<Event> event);          // slot 4: releases it; 0 = not handled
  virtual void Unregister();                              // slot 5: EvtIoBdcst(0, this)
  virtual void Register();                                // slot 6: EvtIoBdcst(1, this)

  EventBroadcast* next = nullptr;  // 2: the next listener (not counted)
  int32_t wants_often = 0;         // 3: non-zero asks for Often calls
  int32_t datum = 0;               // 4: free for subclasses
};

// A provider of icons and fonts, asked before the built-in ones.
class IconFontFetch : public BaseObject {
 public:
  IconFontFetch();     // registers the provider (IcoFontInOut with 1)
  ~IconFontFetch() override;  // takes it out of the list

  virtual Ref<Str> Name();                            // slot 2: " IcoFntFtch "
  virtual Ref<ObjectHeader> FetchIcon(int32_t code);  // slot 3: null (nothing provided)
  virtual Ref<ObjectHeader> FetchFont(int32_t code);  // slot 4: null
  virtual void Unregister();                          // slot 5: IcoFontInOut(0, this)

  IconFontFetch* next = nullptr;  // 2: the next provider (not counted)
};

// flag 1 registers, 0 unregisters; nothing for null. The listener is first
// taken out wherever it is; a registered one goes right after the head (or
// becomes the head of an empty list), so registering again moves it there.
// Logs ("++" or "--") + "EvtBrdI/O -" + its name + (" =" + the head's name,
// or " " for an empty list) + the count: -1 when it was the head, its
// position (the head's is 0) | 0x80000000 when found further on, else the
// list's length.
void EvtIoBdcst(int32_t flag, EventBroadcast* listener);

// flag 1 registers, 0 unregisters; nothing for null. Logs ("++" or "--") +
// "IcoFontI/O". The provider is taken out first, so registering twice puts
// it at the head once and never links it into a cycle.
void IcoFontInOut(int32_t flag, IconFontFetch* provider);

EventBroadcast* ListenerHead();
IconFontFetch* ProviderHead();

// Set by the first registration of a listener and never cleared.
bool ListenersPresent();

}  // namespace mox
